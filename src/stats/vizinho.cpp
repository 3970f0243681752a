#include "stats/vizinho.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nanoflann.hpp>

#include "core/erro.h"
#include "core/paralelo.h"
#include "stats/estatisticas.h"

namespace {

// Pontos distintos, em coordenadas relativas a uma origem (double com folga de precisão).
struct NuvemPontos {
    std::vector<double> xy; // x0, y0, x1, y1, ...

    std::size_t kdtree_get_point_count() const { return xy.size() / 2; }
    double kdtree_get_pt(std::size_t i, std::size_t dim) const { return xy[2 * i + dim]; }
    template <class Caixa>
    bool kdtree_get_bbox(Caixa&) const
    {
        return false;
    }
};

using Arvore = nanoflann::KDTreeSingleIndexAdaptor<nanoflann::L2_Simple_Adaptor<double, NuvemPontos>, NuvemPontos, 2,
                                                   std::uint32_t>;

// Folga entre a distância da árvore (double) e a distância arredondada: muito maior que o erro
// do double e que meio décimo de milésimo do arredondamento.
constexpr double Folga = 0.001;

constexpr std::array<long double, 3> FatorEsperado = {0.5L, 0.75L, 0.9375L};
constexpr std::array<long double, 3> FatorErro = {0.26136L, 0.2722L, 0.2757L};

__extension__ typedef __int128 Int128;

Fixo4 Absoluto(Fixo4 v) { return Fixo4::DeBruto(v.Bruto() < 0 ? -v.Bruto() : v.Bruto()); }

// As três menores distâncias distintas e positivas vistas até aqui, em ordem.
struct TresMenores {
    std::int64_t d[3] = {0, 0, 0};
    int quantas = 0;
    void Ver(std::int64_t x)
    {
        if (x <= 0)
            return;
        for (int j = 0; j < quantas; ++j)
            if (d[j] == x)
                return;
        if (quantas == 3 && x >= d[2])
            return;
        int j = quantas < 3 ? quantas++ : 2;
        for (; j > 0 && d[j - 1] > x; --j)
            d[j] = d[j - 1];
        d[j] = x;
    }
};

// Raiz de d2 arredondada ao inteiro mais próximo: a raiz inteira r com um passo a mais quando
// d2 > r² + r (nunca há empate: r + 1/2 não é raiz de inteiro).
std::int64_t RaizArredondada(std::uint64_t d2)
{
    auto r = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(d2)));
    while (r * r > d2)
        --r;
    while ((r + 1) * (r + 1) <= d2)
        ++r;
    if (d2 > r * r + r)
        ++r;
    return static_cast<std::int64_t>(r);
}

bool VizinhosPorGrade(std::span<const PontoVizinho> pontos, std::vector<DistanciasVizinhos>& saida);
std::int64_t RaizArredondada(std::uint64_t d2);

// Até 2^58 (≈ 54 km), a raiz inteira arredondada é a que a conta em precisão estendida dá: a
// distância da raiz a um meio (≥ 1/(8r) em unidades) fica acima do erro relativo do long double.
// Acima disso, a conta de sempre, para o resultado não mudar num caso raro perto de um meio.
constexpr std::uint64_t kQuadradoExato = std::uint64_t{1} << 58;

std::int64_t DistanciaEstendida(std::int64_t de, std::int64_t dn)
{
    const long double e = static_cast<long double>(de) / 10000.0L;
    const long double n = static_cast<long double>(dn) / 10000.0L;
    return Fixo4::De(std::sqrt(e * e + n * n)).Bruto();
}

// Menores e maiores E e N dos pontos (não vazios), em décimos de milésimo.
struct Retangulo {
    std::int64_t eMin, eMax, nMin, nMax;
};
Retangulo Extensao(std::span<const PontoVizinho> pontos)
{
    Retangulo r{pontos[0].E.Bruto(), pontos[0].E.Bruto(), pontos[0].N.Bruto(), pontos[0].N.Bruto()};
    for (const PontoVizinho& p : pontos) {
        r.eMin = std::min(r.eMin, p.E.Bruto());
        r.eMax = std::max(r.eMax, p.E.Bruto());
        r.nMin = std::min(r.nMin, p.N.Bruto());
        r.nMax = std::max(r.nMax, p.N.Bruto());
    }
    return r;
}

// Índices dos pontos em ordem de E e depois de N. Com coordenadas a menos de 2^32 décimos de
// milésimo da menor, a ordem sai de uma chave de 64 bits junto do índice (sem ir e voltar aos
// pontos a cada comparação).
void OrdenarPorPosicao(std::span<const PontoVizinho> pontos, std::vector<std::uint32_t>& ordem)
{
    const std::size_t n = pontos.size();
    const Retangulo ret = Extensao(pontos);
    const std::int64_t eMin = ret.eMin, eMax = ret.eMax, nMin = ret.nMin, nMax = ret.nMax;
    constexpr std::uint64_t lado = std::uint64_t{1} << 32;
    if (static_cast<std::uint64_t>(eMax) - static_cast<std::uint64_t>(eMin) < lado &&
        static_cast<std::uint64_t>(nMax) - static_cast<std::uint64_t>(nMin) < lado) {
        struct Chave {
            std::uint64_t chave;
            std::uint32_t indice;
        };
        std::vector<Chave> chaves(n);
        for (std::size_t i = 0; i < n; ++i) {
            const auto e = static_cast<std::uint64_t>(pontos[i].E.Bruto() - eMin);
            const auto nn = static_cast<std::uint64_t>(pontos[i].N.Bruto() - nMin);
            chaves[i] = {e << 32 | nn, static_cast<std::uint32_t>(i)};
        }
        std::sort(chaves.begin(), chaves.end(), [](const Chave& a, const Chave& b) { return a.chave < b.chave; });
        for (std::size_t i = 0; i < n; ++i)
            ordem[i] = chaves[i].indice;
        return;
    }
    for (std::size_t i = 0; i < n; ++i)
        ordem[i] = static_cast<std::uint32_t>(i);
    std::sort(ordem.begin(), ordem.end(), [&](std::uint32_t a, std::uint32_t b) {
        const PontoVizinho& p = pontos[a];
        const PontoVizinho& q = pontos[b];
        return p.E != q.E ? p.E < q.E : p.N < q.N;
    });
}

} // namespace

Fixo4 DistanciaVizinho(const PontoVizinho& a, const PontoVizinho& b)
{
    // Em décimos de milésimo, D² = ΔE² + ΔN² é inteiro e a distância arredondada é a raiz inteira
    // r com um passo a mais quando D² > r² + r (nunca há empate: r + 1/2 não é raiz de inteiro).
    // Dá o mesmo que √ em precisão estendida seguida do arredondamento, sem o custo dele.
    const Int128 de = static_cast<Int128>(b.E.Bruto()) - a.E.Bruto();
    const Int128 dn = static_cast<Int128>(b.N.Bruto()) - a.N.Bruto();
    constexpr std::int64_t limite = std::int64_t{1} << 28;
    if (de > -limite && de < limite && dn > -limite && dn < limite &&
        static_cast<std::uint64_t>(de * de + dn * dn) < kQuadradoExato)
        return Fixo4::DeBruto(RaizArredondada(static_cast<std::uint64_t>(de * de + dn * dn)));
    // Pontos mais longe: a conta direta em precisão estendida.
    const long double e = static_cast<long double>(de) / 10000.0L;
    const long double n = static_cast<long double>(dn) / 10000.0L;
    return Fixo4::De(std::sqrt(e * e + n * n));
}

std::vector<DistanciasVizinhos> CalcularDistanciasVizinhos(std::span<const PontoVizinho> pontos)
{
    const std::size_t n = pontos.size();
    std::vector<DistanciasVizinhos> saida(n);
    if (n < 2)
        return saida;
    // Na grade, pontos coincidentes não atrapalham: a distância zero não conta e as repetidas
    // colapsam numa só ordem. Só a árvore precisa de cada posição uma vez.
    if (VizinhosPorGrade(pontos, saida))
        return saida;

    // Pontos coincidentes têm os mesmos vizinhos e não são vizinhos entre si: a árvore guarda
    // cada posição uma só vez e o resultado de uma posição vale para todos os seus pontos.
    std::vector<std::uint32_t> ordem(n);
    OrdenarPorPosicao(pontos, ordem);
    std::vector<PontoVizinho> distintos;
    std::vector<std::uint32_t> posicaoDe(n);
    for (std::size_t k = 0; k < n; ++k) {
        const PontoVizinho& p = pontos[ordem[k]];
        if (distintos.empty() || distintos.back().E != p.E || distintos.back().N != p.N)
            distintos.push_back(p);
        posicaoDe[ordem[k]] = static_cast<std::uint32_t>(distintos.size() - 1);
    }
    const std::size_t u = distintos.size();
    std::vector<DistanciasVizinhos> porPosicao(u);
    if (u < 2) {
        return saida; // todos no mesmo lugar: ninguém tem vizinho
    }

    NuvemPontos nuvem;
    nuvem.xy.resize(2 * u);
    const std::int64_t e0 = distintos[0].E.Bruto();
    const std::int64_t n0 = distintos[0].N.Bruto();
    for (std::size_t i = 0; i < u; ++i) {
        nuvem.xy[2 * i] = static_cast<double>(distintos[i].E.Bruto() - e0) / 10000.0;
        nuvem.xy[2 * i + 1] = static_cast<double>(distintos[i].N.Bruto() - n0) / 10000.0;
    }
    Arvore arvore(2, nuvem, nanoflann::KDTreeSingleIndexAdaptorParams(10));

    // Cada posição é independente (a árvore só é lida).
    ParaleloPara(u, 1024, [&](std::size_t iIni, std::size_t iFim) {
        std::vector<std::uint32_t> indices;
        std::vector<double> d2;
        std::vector<std::int64_t> brutos;
        for (std::size_t i = iIni; i < iFim; ++i) {
            const double consulta[2] = {nuvem.xy[2 * i], nuvem.xy[2 * i + 1]};
            std::size_t k = std::min<std::size_t>(8, u);
            for (;;) {
                indices.resize(k);
                d2.resize(k);
                const std::size_t achados = arvore.knnSearch(consulta, k, indices.data(), d2.data());
                // Distâncias exatas (arredondadas) dos vizinhos devolvidos; zero não conta.
                brutos.clear();
                for (std::size_t j = 0; j < achados; ++j) {
                    const Fixo4 d = DistanciaVizinho(distintos[i], distintos[indices[j]]);
                    if (d.Bruto() > 0)
                        brutos.push_back(d.Bruto());
                }
                std::sort(brutos.begin(), brutos.end());
                brutos.erase(std::unique(brutos.begin(), brutos.end()), brutos.end());
                const bool todos = achados < k || k == u;
                // Com três distâncias distintas, basta que o mais distante devolvido esteja além da
                // terceira com folga: nenhum ponto fora da consulta pode arredondar até ela.
                const bool basta =
                    brutos.size() >= 3 && std::sqrt(d2[achados - 1]) > static_cast<double>(brutos[2]) / 10000.0 + Folga;
                if (todos || basta)
                    break;
                k = std::min(2 * k, u);
            }
            DistanciasVizinhos& r = porPosicao[i];
            if (brutos.size() > 0)
                r.d1 = Fixo4::DeBruto(brutos[0]);
            if (brutos.size() > 1)
                r.d2 = Fixo4::DeBruto(brutos[1]);
            if (brutos.size() > 2)
                r.d3 = Fixo4::DeBruto(brutos[2]);
        }
    });
    for (std::size_t i = 0; i < n; ++i)
        saida[i] = porPosicao[posicaoDe[i]];
    return saida;
}

ResultadoVizinho ResultadoVizinhoDeDistancias(std::span<const DistanciasVizinhos> distancias, Fixo4 area)
{
    const int n = static_cast<int>(distancias.size());
    ExigirDadosSuficientes(n);
    if (area.Bruto() <= 0)
        throw ErroTarvik(MensagemAreaInvalida);
    const long double nl = n;
    const long double a = area.Valor();
    const Fixo4 ztab = Fixo4::DeBruto(19600);

    ResultadoVizinho r;
    r.ZTabelado = ztab;
    for (int k = 0; k < 3; ++k) {
        // Cada adição arredonda, mas duas parcelas de quatro decimais somam exatamente: em
        // inteiros dá o mesmo enquanto a soma fica longe do limite da precisão estendida.
        std::int64_t bruto = 0;
        bool inteiros = true;
        for (const DistanciasVizinhos& d : distancias) {
            const std::int64_t parcela = (k == 0 ? d.d1 : k == 1 ? d.d2 : d.d3).Bruto();
            bruto += parcela;
            if (parcela > (std::int64_t{1} << 52) || bruto > (std::int64_t{1} << 52)) {
                inteiros = false;
                break;
            }
        }
        Fixo4 soma = Fixo4::DeBruto(bruto);
        if (!inteiros) {
            soma = Fixo4();
            for (const DistanciasVizinhos& d : distancias)
                soma += (k == 0 ? d.d1 : k == 1 ? d.d2 : d.d3).Valor();
        }
        ResultadoOrdemVizinho& o = r.Ordens[k];
        o.RObservado = Fixo4::De(soma.Valor() / nl);
        o.REsperado = Fixo4::De(FatorEsperado[k] * std::sqrt(a / nl));
        o.SE = Fixo4::De(FatorErro[k] * std::sqrt(a / (nl * nl)));
        if (o.REsperado.Bruto() == 0 || o.SE.Bruto() == 0)
            throw ErroTarvik(MensagemAreaInvalida);
        o.IndiceR = Fixo4::De(o.RObservado.Valor() / o.REsperado.Valor());
        o.Z = Fixo4::De((o.RObservado.Valor() - o.REsperado.Valor()) / o.SE.Valor());

        const Fixo4 um = Fixo4::DeBruto(10000);
        const bool significativo = Absoluto(o.Z) > ztab;
        if (o.IndiceR < um)
            o.Padrao = QStringLiteral("Resultado = Padrão AGRUPADO");
        else if (o.IndiceR > um)
            o.Padrao = QStringLiteral("Resultado = Padrão DISPERSO");
        else
            o.Padrao = QStringLiteral("Resultado = Padrão ALEATÓRIO");
        o.Significancia = significativo ? QStringLiteral("(significativo estatisticamente)")
                                        : QStringLiteral("(NÃO é significativo estatisticamente)");
        if (o.IndiceR < um && significativo)
            o.PalavraPadrao = QStringLiteral("Agrupado");
        else if (o.IndiceR > um && significativo)
            o.PalavraPadrao = QStringLiteral("Disperso");
        else
            o.PalavraPadrao = QStringLiteral("Aleatório");
    }
    return r;
}

ResultadoVizinho TesteVizinhoMaisProximo(std::span<const PontoVizinho> pontos, Fixo4 area)
{
    ExigirDadosSuficientes(static_cast<int>(pontos.size()));
    if (area.Bruto() <= 0)
        throw ErroTarvik(MensagemAreaInvalida);
    const std::vector<DistanciasVizinhos> d = CalcularDistanciasVizinhos(pontos);
    return ResultadoVizinhoDeDistancias(d, area);
}

namespace {

// Pontos espalhados por igual: uma grade de células com poucos pontos cada e, para cada ponto,
// anéis de células em volta até que nenhum ponto de fora possa arredondar até a terceira
// distância. Devolve false (e a árvore k-d faz o trabalho) quando algum aglomerado encheria
// demais uma célula.
bool VizinhosPorGrade(std::span<const PontoVizinho> pontos, std::vector<DistanciasVizinhos>& saida)
{
    constexpr std::size_t MaximoPorCelula = 48;
    const std::size_t u = pontos.size();
    const Retangulo ret = Extensao(pontos);
    const std::int64_t eMin = ret.eMin, eMax = ret.eMax, nMin = ret.nMin, nMax = ret.nMax;
    // Só com coordenadas em que as distâncias saem da conta inteira (até 100 km de lado).
    constexpr std::int64_t lado = std::int64_t{1} << 30;
    if (eMax - eMin >= lado || nMax - nMin >= lado)
        return false;
    const double largura = static_cast<double>(eMax - eMin), altura = static_cast<double>(nMax - nMin);
    // Cerca de dois pontos por célula.
    double h = largura > 0 && altura > 0 ? std::sqrt(largura * altura * 2.0 / static_cast<double>(u))
                                         : std::max(largura, altura) * 2.0 / static_cast<double>(u);
    h = std::max(h, 1.0);
    std::size_t nx, ny;
    for (;;) {
        nx = static_cast<std::size_t>(largura / h) + 1;
        ny = static_cast<std::size_t>(altura / h) + 1;
        if (nx * ny <= 4 * u + 16)
            break;
        h *= 1.5;
    }
    const auto coluna = [&](std::int64_t e) {
        return std::min(nx - 1, static_cast<std::size_t>(static_cast<double>(e - eMin) / h));
    };
    const auto linha = [&](std::int64_t n) {
        return std::min(ny - 1, static_cast<std::size_t>(static_cast<double>(n - nMin) / h));
    };
    std::vector<std::uint32_t> inicio(nx * ny + 1, 0);
    std::vector<std::uint32_t> celulaDe(u);
    for (std::size_t i = 0; i < u; ++i) {
        celulaDe[i] = static_cast<std::uint32_t>(linha(pontos[i].N.Bruto()) * nx + coluna(pontos[i].E.Bruto()));
        if (++inicio[celulaDe[i] + 1] > MaximoPorCelula)
            return false;
    }
    for (std::size_t c = 0; c < nx * ny; ++c)
        inicio[c + 1] += inicio[c];
    // Os pontos na ordem das células, juntos na memória, e de que ponto cada um veio.
    std::vector<std::uint32_t> ocupantes(u);
    std::vector<PontoVizinho> porCelula(u);
    {
        std::vector<std::uint32_t> livre(inicio.begin(), inicio.end() - 1);
        for (std::size_t i = 0; i < u; ++i) {
            const std::uint32_t k = livre[celulaDe[i]]++;
            ocupantes[k] = static_cast<std::uint32_t>(i);
            porCelula[k] = pontos[i];
        }
    }
    // Erro da conta das células em double (coordenadas abaixo de 2^30), com sobra.
    const double erroCelula = 1e-9 * (largura + altura + h) + 1.0;
    constexpr double Infinito = 1e300;

    // Cada ponto é independente: as partes seguem a ordem das células, vizinhas na memória.
    ParaleloPara(u, 512, [&](std::size_t kIni, std::size_t kFim) {
        for (std::size_t kp = kIni; kp < kFim; ++kp) {
            const PontoVizinho& p = porCelula[kp];
            const std::int64_t ei = p.E.Bruto(), ni = p.N.Bruto();
            const std::size_t cx = coluna(ei), cy = linha(ni);
            const double fx = static_cast<double>(ei - eMin), fy = static_cast<double>(ni - nMin);
            TresMenores m;
            // d2 acima de d[2]·(d[2] - 1) arredonda a d[2] ou mais: nem precisa da raiz.
            std::uint64_t teto = ~std::uint64_t{0};
            const auto varrer = [&](std::size_t x, std::size_t y) {
                const std::size_t c = y * nx + x;
                for (std::uint32_t k = inicio[c]; k < inicio[c + 1]; ++k) {
                    const PontoVizinho& q = porCelula[k];
                    const std::int64_t de = q.E.Bruto() - ei, dn = q.N.Bruto() - ni;
                    const auto d2 = static_cast<std::uint64_t>(de * de + dn * dn);
                    if (d2 == 0 || d2 > teto)
                        continue;
                    m.Ver(d2 < kQuadradoExato ? RaizArredondada(d2) : DistanciaEstendida(de, dn));
                    if (m.quantas == 3)
                        teto = static_cast<std::uint64_t>(m.d[2]) * static_cast<std::uint64_t>(m.d[2] - 1);
                }
            };
            for (std::size_t r = 0;; ++r) {
                const std::size_t x0 = cx >= r ? cx - r : 0, x1 = std::min(nx - 1, cx + r);
                const std::size_t y0 = cy >= r ? cy - r : 0, y1 = std::min(ny - 1, cy + r);
                if (r == 0) {
                    varrer(cx, cy);
                } else {
                    for (std::size_t x = x0; x <= x1; ++x) {
                        if (cy >= r)
                            varrer(x, cy - r);
                        if (cy + r < ny)
                            varrer(x, cy + r);
                    }
                    for (std::size_t y = y0; y <= y1; ++y) {
                        if (y + r == cy || y == cy + r)
                            continue; // já nas linhas de cima e de baixo
                        if (cx >= r)
                            varrer(cx - r, y);
                        if (cx + r < nx)
                            varrer(cx + r, y);
                    }
                }
                const bool tudo = x0 == 0 && y0 == 0 && x1 == nx - 1 && y1 == ny - 1;
                if (tudo)
                    break;
                if (m.quantas == 3) {
                    // Fora do quadrado já visto, todo ponto está além da borda mais próxima dele:
                    // longe além da terceira distância, com folga para o arredondamento da
                    // distância e para a conta da célula em double.
                    double borda = Infinito;
                    if (x0 > 0)
                        borda = std::min(borda, fx - static_cast<double>(x0) * h);
                    if (x1 < nx - 1)
                        borda = std::min(borda, static_cast<double>(x1 + 1) * h - fx);
                    if (y0 > 0)
                        borda = std::min(borda, fy - static_cast<double>(y0) * h);
                    if (y1 < ny - 1)
                        borda = std::min(borda, static_cast<double>(y1 + 1) * h - fy);
                    if (static_cast<double>(m.d[2]) + Folga * 10000.0 < borda - erroCelula)
                        break;
                }
            }
            DistanciasVizinhos& d = saida[ocupantes[kp]];
            if (m.quantas > 0)
                d.d1 = Fixo4::DeBruto(m.d[0]);
            if (m.quantas > 1)
                d.d2 = Fixo4::DeBruto(m.d[1]);
            if (m.quantas > 2)
                d.d3 = Fixo4::DeBruto(m.d[2]);
        }
    });
    return true;
}

} // namespace
