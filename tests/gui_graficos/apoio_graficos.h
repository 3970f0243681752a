#pragma once
// Gráficos sobre um projeto temporário de verdade, com as mensagens anotadas.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QVector>
#include <gtest/gtest.h>
#include <optional>

#include "app/Umensagens.h"
#include "comum/projeto_janelas.h"
#include "data/ArmazemParadox.h"
#include "data/Tdm.h"

namespace apoio_graficos {

// Um registro: chave e os valores dos campos (nulo = nunca analisado).
struct Ponto {
    QString chave;
    QVector<QPair<QString, std::optional<double>>> campos;
};

inline void Gravar(Tabela& t, const QVector<Ponto>& pontos)
{
    const bool aberta = t.Active();
    if (!aberta)
        t.Open();
    {
        Tabela::Lote lote(t);
        for (const Ponto& p : pontos) {
            t.Append();
            t.SetString(t.EsquemaTabela().campos[t.EsquemaTabela().chave].nome, p.chave);
            for (const auto& [campo, v] : p.campos)
                if (v)
                    t.SetFloat(campo, *v);
            t.Post();
        }
    }
    if (!aberta)
        t.Close();
}

// Imagem que não é de uma cor só.
inline bool TemMaisDeUmaCor(const QImage& img)
{
    if (img.isNull())
        return false;
    const QRgb primeira = img.pixel(0, 0);
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3)
            if (img.pixel(x, y) != primeira)
                return true;
    return false;
}

// Fração dos pixels quase pretos.
inline double FracaoEscura(const QImage& img)
{
    long escuros = 0, total = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x, ++total)
            escuros += qGray(img.pixel(x, y)) < 60;
    return total ? double(escuros) / total : 0;
}

class ProjetoGrafico : public apoio::ProjetoComJanelas {};

} // namespace apoio_graficos
