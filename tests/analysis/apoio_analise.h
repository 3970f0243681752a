#pragma once
// Apoio dos testes das análises do Decreto: projeto temporário com a tabela de coordenadas,
// pontos de teste, executores do R falsos (escrevem a transcrição) e leitura dos registros.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVector>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

#include "core/Fixo4.h"
#include "data/Tabela.h"
#include "data/esquema.h"
#include "data/projeto.h"
#include "comum/r_falso.h"
#include "stats/r_shapiro.h"

namespace apoio_analise {

inline Fixo4 F(long double v) { return Fixo4::De(v); }

// Um ponto: coordenadas de teste (imagem) e de referência (campo).
struct Ponto {
    QString chave;
    double ei = 0, ni = 0, hi = 0;
    double ec = 0, nc = 0, hc = 0;
    bool exclusao = false; // Exclusão (2D)
    bool excAlt = false;   // Exc_alt (Z)
};

// Pasta de projeto temporária com as tabelas vazias e uma tabela de coordenadas apontada para ela.
class Projeto {
public:
    Projeto() : tabela(EsquemaDados())
    {
        pasta = dir.path() + QStringLiteral("/proj/");
        CriarProjetoVazio(pasta);
        tabela.SetDatabaseName(pasta);
    }

    void Preencher(const QVector<Ponto>& pontos)
    {
        tabela.Open();
        {
            Tabela::Lote lote(tabela);
            for (const Ponto& p : pontos) {
                tabela.Append();
                tabela.SetString(QStringLiteral("Ponto"), p.chave);
                tabela.SetFloat(QStringLiteral("E_Imagem"), p.ei);
                tabela.SetFloat(QStringLiteral("N_Imagem"), p.ni);
                tabela.SetFloat(QStringLiteral("H_Imagem"), p.hi);
                tabela.SetFloat(QStringLiteral("E_Campo"), p.ec);
                tabela.SetFloat(QStringLiteral("N_Campo"), p.nc);
                tabela.SetFloat(QStringLiteral("H_Campo"), p.hc);
                if (p.exclusao)
                    tabela.SetBoolean(QStringLiteral("Exclusão"), true);
                if (p.excAlt)
                    tabela.SetBoolean(QStringLiteral("Exc_alt"), true);
                tabela.Post();
            }
        }
        tabela.Close();
    }

    // Valor de um campo do registro de chave dada (abre e fecha a tabela se estiver fechada).
    ValorCampo Valor(const QString& chave, const QString& campo)
    {
        const bool aberta = tabela.Active();
        if (!aberta)
            tabela.Open();
        ValorCampo v;
        const int c = tabela.EsquemaTabela().IndiceCampo(campo);
        for (const Registro& r : tabela.Registros())
            if (std::get<QString>(r.valores[0]) == chave)
                v = r.valores[c];
        if (!aberta)
            tabela.Close();
        return v;
    }
    double Numero(const QString& chave, const QString& campo)
    {
        const ValorCampo v = Valor(chave, campo);
        const double* d = std::get_if<double>(&v);
        return d ? *d : -123456.0;
    }
    bool Logico(const QString& chave, const QString& campo)
    {
        const ValorCampo v = Valor(chave, campo);
        const bool* b = std::get_if<bool>(&v);
        return b && *b;
    }

    QTemporaryDir dir;
    QString pasta;
    Tabela tabela;
};

// Chave de ponto "P01".."P99".
inline QString Chave(int i) { return QStringLiteral("P%1").arg(i, 2, 10, QChar('0')); }

// Pontos de referência espalhados numa grade de 'lado' metros (para o vizinho mais próximo),
// com as discrepâncias dadas (dE, dN) somadas às coordenadas de teste.
inline QVector<Ponto> PontosComDiscrepancias(const QVector<QPair<double, double>>& discrepancias, double lado = 100.0)
{
    QVector<Ponto> v;
    const int colunas = 7;
    for (int i = 0; i < discrepancias.size(); ++i) {
        Ponto p;
        p.chave = Chave(i + 1);
        p.ec = 500000.0 + lado * (i % colunas) + 3.0 * (i / colunas);
        p.nc = 7000000.0 + lado * (i / colunas);
        p.ei = p.ec + discrepancias[i].first;
        p.ni = p.nc + discrepancias[i].second;
        v.append(p);
    }
    return v;
}

// Executores do R dos testes (comuns a todas as análises).
using apoio::ExecutorRFalso;
using apoio::ExecutorRProibido;

// Discrepâncias de módulo 'a' nas quatro direções (E, N, -E, -N), repetidas.
inline QVector<QPair<double, double>> QuatroDirecoes(int n, double a)
{
    const QPair<double, double> d[4] = {{a, 0}, {0, a}, {-a, 0}, {0, -a}};
    QVector<QPair<double, double>> v;
    for (int i = 0; i < n; ++i)
        v.append(d[i % 4]);
    return v;
}

// E sempre positivo (tendência em E) e N alternando: direções espalhadas entre ~27° e ~153°.
inline QVector<QPair<double, double>> TendenciaEmE()
{
    const double e[3] = {1.0, 1.1, 0.9};
    QVector<QPair<double, double>> v;
    for (int i = 0; i < 12; ++i)
        v.append({e[i % 3], i % 2 ? -2.0 : 2.0});
    return v;
}

} // namespace apoio_analise

inline void PrintTo(const Fixo4& f, std::ostream* os) { *os << static_cast<double>(f.Valor()); }
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
