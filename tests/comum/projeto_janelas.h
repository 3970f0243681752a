#pragma once
// Base dos testes de janelas sobre um projeto temporário de verdade: as duas tabelas vazias,
// 'dm' apontando para elas e as caixas de mensagem anotadas (respondidas com OK).
#include <QDir>
#include <QTemporaryDir>
#include <QVector>
#include <gtest/gtest.h>
#include <memory>

#include "app/Umensagens.h"
#include "data/ArmazemParadox.h"
#include "data/Tdm.h"

namespace apoio {

class ProjetoComJanelas : public ::testing::Test {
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

    QTemporaryDir dir;
    QString projeto;
    std::unique_ptr<Tdm> modulo;
    QVector<mensagens::Pedido> mostradas;
};

} // namespace apoio
