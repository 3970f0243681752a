#pragma once
// Apoio dos testes das inspeções da NBR 13.133 e do INCRA: projeto temporário com as tabelas,
// preenchimento de distâncias, alturas e coordenadas, executores do R falsos e leitura dos campos.
#include <QFile>
#include <QTemporaryDir>
#include <QVector>
#include <gtest/gtest.h>
#include <ostream>

#include "core/Fixo4.h"
#include "data/Tabela.h"
#include "data/esquema.h"
#include "data/projeto.h"
#include "comum/r_falso.h"
#include "stats/r_shapiro.h"

namespace apoio_nbr {

inline Fixo4 F(long double v) { return Fixo4::De(v); }

// Chave "P01".."P99".
inline QString Chave(int i) { return QStringLiteral("P%1").arg(i, 2, 10, QChar('0')); }

// Um registro de tbNbr: distância e altura de teste (planta) e de referência (terreno).
struct Medida {
    double dPlanta = 0, dTerreno = 0, hPlanta = 0, hTerreno = 0;
    bool exclusao = false;     // Exclusao (distâncias)
    bool excAlt = false;       // Exc_alt (alturas)
    bool semDistancia = false; // D_planta e D_terreno vazios
};

// Distâncias com as discrepâncias dadas (planta = terreno + d); as alturas ficam em 0.
inline QVector<Medida> Distancias(const QVector<double>& d)
{
    QVector<Medida> v;
    for (int i = 0; i < d.size(); ++i) {
        Medida m;
        m.dTerreno = 100.0 + 10.0 * i;
        m.dPlanta = m.dTerreno + d[i];
        v.append(m);
    }
    return v;
}

// Alturas com as discrepâncias dadas; as distâncias ficam iguais (Di = 0).
inline QVector<Medida> Alturas(const QVector<double>& h)
{
    QVector<Medida> v;
    for (int i = 0; i < h.size(); ++i) {
        Medida m;
        m.dPlanta = m.dTerreno = 50.0 + i;
        m.hTerreno = 800.0 + i;
        m.hPlanta = m.hTerreno + h[i];
        v.append(m);
    }
    return v;
}

// Um ponto de tbDados (só o planimétrico interessa ao INCRA).
struct Ponto {
    double ei = 0, ni = 0, ec = 0, nc = 0;
    bool exclusao = false;
};

// Pontos com as discrepâncias (dE, dN) dadas.
inline QVector<Ponto> Pontos(const QVector<QPair<double, double>>& d)
{
    QVector<Ponto> v;
    for (int i = 0; i < d.size(); ++i) {
        Ponto p;
        p.ec = 300000.0 + 25.0 * i;
        p.nc = 7400000.0 + 40.0 * i;
        p.ei = p.ec + d[i].first;
        p.ni = p.nc + d[i].second;
        v.append(p);
    }
    return v;
}

// Pasta de projeto temporária com as duas tabelas vazias, apontadas para ela.
class Projeto {
public:
    Projeto() : nbr(EsquemaNbr()), dados(EsquemaDados())
    {
        pasta = dir.path() + QStringLiteral("/proj/");
        CriarProjetoVazio(pasta);
        nbr.SetDatabaseName(pasta);
        dados.SetDatabaseName(pasta);
    }

    void Preencher(const QVector<Medida>& medidas)
    {
        nbr.Open();
        {
            Tabela::Lote lote(nbr);
            for (int i = 0; i < medidas.size(); ++i) {
                const Medida& m = medidas[i];
                nbr.Append();
                nbr.SetString(QStringLiteral("ID"), Chave(i + 1));
                nbr.SetString(QStringLiteral("Descrição"), QStringLiteral("controle %1").arg(i + 1));
                if (!m.semDistancia) {
                    nbr.SetFloat(QStringLiteral("D_planta"), m.dPlanta);
                    nbr.SetFloat(QStringLiteral("D_terreno"), m.dTerreno);
                }
                nbr.SetFloat(QStringLiteral("H_planta"), m.hPlanta);
                nbr.SetFloat(QStringLiteral("H_terreno"), m.hTerreno);
                if (m.exclusao)
                    nbr.SetBoolean(QStringLiteral("Exclusao"), true);
                if (m.excAlt)
                    nbr.SetBoolean(QStringLiteral("Exc_alt"), true);
                nbr.Post();
            }
        }
        nbr.Close();
    }

    void Preencher(const QVector<Ponto>& pontos)
    {
        dados.Open();
        {
            Tabela::Lote lote(dados);
            for (int i = 0; i < pontos.size(); ++i) {
                const Ponto& p = pontos[i];
                dados.Append();
                dados.SetString(QStringLiteral("Ponto"), Chave(i + 1));
                dados.SetFloat(QStringLiteral("E_Imagem"), p.ei);
                dados.SetFloat(QStringLiteral("N_Imagem"), p.ni);
                dados.SetFloat(QStringLiteral("E_Campo"), p.ec);
                dados.SetFloat(QStringLiteral("N_Campo"), p.nc);
                if (p.exclusao)
                    dados.SetBoolean(QStringLiteral("Exclusão"), true);
                dados.Post();
            }
        }
        dados.Close();
    }

    // Valor de um campo do registro de chave dada, lido do disco (a tabela é reaberta).
    static ValorCampo Valor(Tabela& t, const QString& chave, const QString& campo)
    {
        t.Close();
        t.Open();
        ValorCampo v;
        const int c = t.EsquemaTabela().IndiceCampo(campo);
        for (const Registro& r : t.Registros())
            if (std::get<QString>(r.valores[0]) == chave)
                v = r.valores[c];
        t.Close();
        return v;
    }
    static double Numero(Tabela& t, const QString& chave, const QString& campo)
    {
        const ValorCampo v = Valor(t, chave, campo);
        const double* d = std::get_if<double>(&v);
        return d ? *d : -123456.0;
    }
    static bool Logico(Tabela& t, const QString& chave, const QString& campo)
    {
        const ValorCampo v = Valor(t, chave, campo);
        const bool* b = std::get_if<bool>(&v);
        return b && *b;
    }
    double NumeroNbr(const QString& chave, const QString& campo) { return Numero(nbr, chave, campo); }
    bool LogicoNbr(const QString& chave, const QString& campo) { return Logico(nbr, chave, campo); }
    double NumeroDados(const QString& chave, const QString& campo) { return Numero(dados, chave, campo); }
    bool LogicoDados(const QString& chave, const QString& campo) { return Logico(dados, chave, campo); }

    QTemporaryDir dir;
    QString pasta;
    Tabela nbr;
    Tabela dados;
};

// Executores do R dos testes (comuns a todas as análises).
using apoio::ExecutorRFalso;
using apoio::ExecutorRProibido;

} // namespace apoio_nbr

inline void PrintTo(const Fixo4& f, std::ostream* os) { *os << static_cast<double>(f.Valor()); }
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
