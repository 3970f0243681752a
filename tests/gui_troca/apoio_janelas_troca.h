#pragma once
// Diálogos de troca sobre um projeto temporário de verdade, com as mensagens anotadas.
#include <QDir>
#include <QTemporaryDir>
#include <QVector>
#include <gtest/gtest.h>

#include "app/Umensagens.h"
#include "comum/projeto_janelas.h"
#include "data/ArmazemParadox.h"
#include "data/Tdm.h"

namespace apoio_janelas_troca {

class JanelaTroca : public apoio::ProjetoComJanelas {
protected:
    QString Arquivo(const QString& nome, const QByteArray& c)
    {
        const QString p = dir.filePath(nome);
        QFile f(p);
        if (f.open(QIODevice::WriteOnly))
            f.write(c);
        return p;
    }
};

} // namespace apoio_janelas_troca
