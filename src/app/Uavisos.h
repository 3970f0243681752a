#pragma once
// Avisos entre janelas que não se conhecem: uma análise rodou. A janela principal ouve
// para atualizar a barra de estado.
#include <QObject>
#include <QString>

class AvisosTarvik : public QObject {
    Q_OBJECT
public:
    static AvisosTarvik& Instancia();

    // 'classe' da janela de análise; 'concluida' = a execução chegou ao fim sem recusa.
    void AnaliseExecutada(const QString& classe, bool concluida) { emit analiseExecutada(classe, concluida); }

signals:
    void analiseExecutada(const QString& classe, bool concluida);
};
