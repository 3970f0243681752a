/*
 * Fills the coordinate and distance tables of a project with points computed from their index
 * alone, so the same n gives the same rows each time. Both functions open the table, append the
 * rows within a batch and close it. They do not clear existing rows, so a second call on the same
 * folder appends the same names again.
 */
#pragma once
// Tabelas de pontos geradas para os benchmarks: coordenadas numa malha com ruído determinístico
// (uma em cada 97 excluída) e distâncias (uma em cada 89 excluída), gravadas num projeto já criado.
#include <QString>
#include <cmath>

#include "data/Tabela.h"
#include "data/esquema.h"

inline void PreencherCoordenadas(const QString& pasta, int n)
{
    Tabela t(EsquemaDados());
    t.SetDatabaseName(pasta);
    t.Open();
    {
        // The inner block ends the batch before Close is called.
        Tabela::Lote lote(t);
        for (int i = 0; i < n; ++i) {
            // Pontos numa malha com ruído determinístico.
            const double ec = 300000.0 + 37.0 * (i % 1000) + 0.7 * std::sin(i * 0.37);
            // Point 2345 falls in column 345 and row 2, at 312765 east and 7400082 north before
            // the noise.
            const double nc = 7400000.0 + 41.0 * (i / 1000) + 0.9 * std::cos(i * 0.11);
            const double hc = 800.0 + 0.01 * (i % 517);
            t.Append();
            t.SetValor(0, QStringLiteral("P%1").arg(i, 6, 10, QChar('0')));
            t.SetFloat(campos::ECampo, ec);
            t.SetFloat(campos::NCampo, nc);
            t.SetFloat(campos::HCampo, hc);
            t.SetFloat(campos::EImagem, ec + 0.8 * std::sin(i * 1.3));
            t.SetFloat(campos::NImagem, nc + 0.6 * std::cos(i * 0.7));
            t.SetFloat(campos::HImagem, hc + 0.4 * std::sin(i * 0.9));
            // The flag is set only on multiples of 97, starting with point 0: 11 of the first
            // 1000.
            if (i % 97 == 0)
                t.SetBoolean(campos::Exclusao, true);
            t.Post();
        }
    }
    t.Close();
}

inline void PreencherDistancias(const QString& pasta, int n)
{
    Tabela t(EsquemaNbr());
    t.SetDatabaseName(pasta);
    t.Open();
    {
        Tabela::Lote lote(t);
        for (int i = 0; i < n; ++i) {
            // Distances run from 50 to 386.7 and then repeat, with plan values at most 0.5 away.
            const double d = 50.0 + 0.37 * (i % 911);
            const double h = 700.0 + 0.02 * (i % 613);
            t.Append();
            t.SetValor(0, QStringLiteral("D%1").arg(i, 6, 10, QChar('0')));
            t.SetFloat(campos::DTerreno, d);
            t.SetFloat(campos::DPlanta, d + 0.5 * std::sin(i * 0.77));
            t.SetFloat(campos::HTerreno, h);
            t.SetFloat(campos::HPlanta, h + 0.3 * std::cos(i * 0.41));
            if (i % 89 == 0)
                t.SetBoolean(campos::ExclusaoNbr, true);
            t.Post();
        }
    }
    t.Close();
}
