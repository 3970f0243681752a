#include "stats/tabelas.h"

#include "core/erro.h"
#include "stats/estatisticas.h"
#include "stats/tabelas_valores.h"

// Os valores vêm de tabelas_valores.h, gerado por tools/tabelas_estatisticas.R a partir dos
// quantis qt/qchisq do R com as regras de arredondamento da tabela impressa e as células
// tradicionais que diferem dela. Para regenerar:
//   Rscript --vanilla tools/tabelas_estatisticas.R > src/stats/tabelas_valores.h

namespace {

template <std::size_t L, std::size_t C>
constexpr std::array<std::array<Fixo4, C>, L> ParaFixo4(const std::array<std::array<std::int64_t, C>, L>& b)
{
    std::array<std::array<Fixo4, C>, L> r{};
    for (std::size_t i = 0; i < L; ++i)
        for (std::size_t j = 0; j < C; ++j)
            r[i][j] = Fixo4::DeBruto(b[i][j]);
    return r;
}

// va + (vb - va) × num / den sobre os valores brutos, arredondado ao par de forma exata: os
// valores tabelados têm quatro decimais, e o empate (2,03165) tem de cair no par (2,0316)
// sem depender do erro binário de 2,0423 ou 2,021.
Fixo4 Interpolar(Fixo4 va, Fixo4 vb, std::int64_t num, std::int64_t den)
{
    // Numerador inteiro de (va × den + (vb - va) × num) / den, arredondado ao par no valor final.
    const std::int64_t p = va.Bruto() * den + (vb.Bruto() - va.Bruto()) * num;
    std::int64_t q = p / den;
    std::int64_t r = p % den;
    if (r < 0) { // divisão com piso
        r += den;
        --q;
    }
    if (2 * r > den || (2 * r == den && (q % 2 != 0)))
        ++q;
    return Fixo4::DeBruto(q);
}

void ExigirNivel(int nivel, int maximo)
{
    if (nivel < 1 || nivel > maximo)
        throw ErroTarvik(QStringLiteral("Nível de confiança inválido (%1).").arg(nivel));
}

// Regra comum das tabelas t e qui-quadrado: linha própria até 30, interpolação linear entre
// as linhas 30, 40, 60, 120, 200 e 1000, e a última linha acima de 1000.
Fixo4 ConsultarPorGraus(const std::array<LinhaNiveis, LinhasTabelaGraus>& tabela, int nu, int nivel)
{
    if (nu <= 0)
        throw ErroTarvik(MensagemDadosInsuficientes);
    ExigirNivel(nivel, NumeroNiveis);
    const int c = nivel - 1;
    if (nu <= 30)
        return tabela[nu - 1][c];
    if (nu > 1000)
        return tabela[LinhasTabelaGraus - 1][c];
    // Índices das linhas 30, 40, 60, 120, 200 e 1000.
    constexpr int linhas[] = {29, 30, 31, 32, 33, 34};
    for (int k = 0; k + 1 < 6; ++k) {
        const int a = GrausTabela[linhas[k]];
        const int b = GrausTabela[linhas[k + 1]];
        if (nu <= b) {
            return Interpolar(tabela[linhas[k]][c], tabela[linhas[k + 1]][c], nu - a, b - a);
        }
    }
    return tabela[LinhasTabelaGraus - 1][c]; // não alcançado
}

} // namespace

const std::array<LinhaNiveis, LinhasTabelaGraus> TabelaTStudent = ParaFixo4(tabelas_valores::TStudent);
const std::array<LinhaNiveis, LinhasTabelaGraus> TabelaQuiQuadrado = ParaFixo4(tabelas_valores::QuiQuadrado);
const std::array<LinhaJarqueBera, LinhasTabelaJarqueBera> TabelaJarqueBera = ParaFixo4(tabelas_valores::JarqueBera);

Fixo4 TTabelado(int nu, int nivel) { return ConsultarPorGraus(TabelaTStudent, nu, nivel); }

Fixo4 QuiQuadradoTabelado(int nu, int nivel) { return ConsultarPorGraus(TabelaQuiQuadrado, nu, nivel); }

Fixo4 JarqueBeraTabelado(int n, int nivel)
{
    if (n <= 0)
        throw ErroTarvik(MensagemDadosInsuficientes);
    ExigirNivel(nivel, NumeroNiveisJarqueBera);
    const int c = nivel - 1;
    if (n <= 50)
        return TabelaJarqueBera[n - 1][c];
    if (n > 800)
        return TabelaJarqueBera[LinhasTabelaJarqueBera - 1][c];
    // Pares de âncoras (50, 75), (75, 100), ..., (500, 800), abertos em a e fechados em b.
    int a = 50;
    int ia = 49;
    for (int k = 0; k < 10; ++k) {
        const int b = AncorasJarqueBera[k];
        const int ib = 50 + k;
        if (n <= b) {
            return Interpolar(TabelaJarqueBera[ia][c], TabelaJarqueBera[ib][c], n - a, b - a);
        }
        a = b;
        ia = ib;
    }
    return TabelaJarqueBera[LinhasTabelaJarqueBera - 1][c]; // não alcançado
}
