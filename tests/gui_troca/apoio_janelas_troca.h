#pragma once
// Diálogos de troca sobre um projeto temporário de verdade, com as mensagens anotadas.
#include <QDir>
#include <QTemporaryDir>
#include <QVector>
#include <gtest/gtest.h>

#include "app/mensagens.h"
#include "data/ArmazemParadox.h"
#include "data/Tdm.h"

namespace apoio_janelas_troca {

class JanelaTroca : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        projeto = dir.filePath(QStringLiteral("proj"));
        QDir().mkpath(projeto);
        ArmazemParadox::CriarVaziaSeFaltar(projeto, EsquemaDados());
        ArmazemParadox::CriarVaziaSeFaltar(projeto, EsquemaNbr());
        modulo = std::make_unique<Tdm>();
        modulo->DefinirLocal(projeto + QLatin1Char('/'));
        dm = modulo.get();
        mensagens::TrocarServico([this](QWidget*, const mensagens::Pedido& p) {
            mostradas.append(p);
            return mensagens::Resposta::Ok;
        });
    }
    void TearDown() override
    {
        mensagens::TrocarServico({});
        if (modulo) {
            modulo->tbDados.Close();
            modulo->tbNbr.Close();
        }
        dm = nullptr;
    }
    QString Arquivo(const QString& nome, const QByteArray& c)
    {
        const QString p = dir.filePath(nome);
        QFile f(p);
        if (f.open(QIODevice::WriteOnly))
            f.write(c);
        return p;
    }

    QTemporaryDir dir;
    QString projeto;
    std::unique_ptr<Tdm> modulo;
    QVector<mensagens::Pedido> mostradas;
};

} // namespace apoio_janelas_troca
