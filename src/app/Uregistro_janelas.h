#pragma once
// Fábricas das janelas, registradas por cada unidade de janela. A janela principal cria
// as janelas pelo nome da classe ("TFcalcula"); um comando cuja janela não está registrada
// fica desabilitado.
#include <QString>
#include <QWidget>
#include <functional>

using FabricaJanela = std::function<QWidget*(QWidget* dono)>;

struct RegistroJanela {
    RegistroJanela(const char* classe, FabricaJanela fabrica);
};

bool JanelaRegistrada(const QString& classe);
// Cria a janela; nullptr se a classe não está registrada. O objectName da janela é a classe.
QWidget* CriarJanela(const QString& classe, QWidget* dono);

// Janelas de instância única que vivem o programa todo (os diálogos criados na partida),
// achadas pelo nome da classe: uma janela de entrada mostra o diálogo de exportação assim.
// A referência se apaga sozinha quando a janela é destruída.
void GuardarInstancia(const QString& classe, QWidget* janela);
QWidget* Instancia(const QString& classe); // nullptr se não existe
