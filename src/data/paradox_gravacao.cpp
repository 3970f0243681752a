// Montagem de .DB e .PX em memória, no leiaute que o pxlib e o motor de banco de dados
// clássico leem: tabela nível 7, página de código 1252, blocos de 2 KB, chave primária no
// primeiro campo. Montar tudo em memória deixa a gravação em disco numa só escrita.
#include <cmath>
#include <cstring>

#include "core/erro.h"
#include "core/texto.h"
#include "data/paradox_formato.h"

namespace paradox {
namespace {

constexpr int kTamNomeTabela = 261; // nível 7
constexpr int kMaxNomeCampo = 25;

void Por16(QByteArray& b, qsizetype p, unsigned v)
{
    b[p] = static_cast<char>(v & 0xFF);
    b[p + 1] = static_cast<char>((v >> 8) & 0xFF);
}

void Por32(QByteArray& b, qsizetype p, std::uint32_t v)
{
    Por16(b, p, v & 0xFFFF);
    Por16(b, p + 2, v >> 16);
}

// Inteiro curto do Paradox (nos registros do .PX): big-endian com o sinal invertido.
void PorCurto(char* p, int v)
{
    const auto u = static_cast<std::uint16_t>(static_cast<std::uint16_t>(v) ^ 0x8000u);
    p[0] = static_cast<char>(u >> 8);
    p[1] = static_cast<char>(u & 0xFF);
}

qsizetype ArredondarCabecalho(qsizetype conteudo) { return (conteudo / 0x800 + 1) * 0x800; }

struct Campo {
    unsigned char tipo;
    int tamanho;
    QByteArray nome;
};

[[noreturn]] void FalhaGravar(const QString& caminho, const QString& detalhe)
{
    throw ErroTarvik(QStringLiteral("Não foi possível gravar '%1': %2.").arg(caminho, detalhe));
}

QVector<Campo> CamposDoEsquema(const Esquema& e, const QString& caminho)
{
    if (e.campos.isEmpty() || e.campos.size() > 255)
        FalhaGravar(caminho, QStringLiteral("a tabela %1 tem %2 campos").arg(e.nomeTabela).arg(e.campos.size()));
    if (e.chave != 0 || e.campos[0].tipo != TipoCampo::Texto)
        FalhaGravar(caminho,
                    QStringLiteral("a chave da tabela %1 tem de ser o primeiro campo, de texto").arg(e.nomeTabela));
    QVector<Campo> r;
    for (const DefinicaoCampo& d : e.campos) {
        bool perdeu = false;
        const QByteArray nome = ParaCp1252(d.nome, &perdeu);
        if (perdeu || nome.isEmpty() || nome.size() > kMaxNomeCampo || nome.contains('\0'))
            FalhaGravar(caminho, QStringLiteral("o nome de campo '%1' não serve numa tabela Paradox").arg(d.nome));
        switch (d.tipo) {
        case TipoCampo::Texto:
            if (d.tamanho < 1 || d.tamanho > 255)
                FalhaGravar(caminho, QStringLiteral("o campo '%1' tem tamanho %2").arg(d.nome).arg(d.tamanho));
            r.append({kAlpha, d.tamanho, nome});
            break;
        case TipoCampo::Numero:
            r.append({kNumber, 8, nome});
            break;
        case TipoCampo::Logico:
            r.append({kLogical, 1, nome});
            break;
        }
    }
    return r;
}

// Texto em Windows-1252, cortado no primeiro NUL (o fim do texto no formato) e no
// tamanho do campo; o resto do campo fica com zeros.
void PorTexto(char* destino, int tamanho, const QString& texto)
{
    QByteArray b = ParaCp1252(texto);
    const qsizetype nul = b.indexOf('\0');
    if (nul >= 0)
        b.truncate(nul);
    std::memcpy(destino, b.constData(), static_cast<size_t>(qMin<qsizetype>(b.size(), tamanho)));
}

// Caracteres Latin-1 que são o mesmo byte na página 1252 (só U+0080..U+009F não são).
bool IgualEmCp1252(const char* p, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(p[i]);
        if (b >= 0x80 && b < 0xA0)
            return false;
    }
    return true;
}

QByteArray CabecalhoDb(const Esquema& e, const QVector<Campo>& campos, int tamRegistro, qsizetype numRegistros,
                       int numBlocos, std::uint32_t horario)
{
    const int nc = campos.size();
    qsizetype somaNomes = 0;
    for (const Campo& c : campos)
        somaNomes += c.nome.size() + 1;
    const QByteArray nomeTabela = ParaCp1252(e.arquivo).left(kTamNomeTabela - 1);
    // Parte fixa, extensão, descritores, ponteiros, nome da tabela, nomes, números, ordenação.
    const qsizetype conteudo = 0x78 + nc * 2 + 4 + nc * 4 + kTamNomeTabela + somaNomes + nc * 2 + 8;
    QByteArray h(ArredondarCabecalho(conteudo), '\0');

    Por16(h, 0x00, static_cast<unsigned>(tamRegistro));
    Por16(h, 0x02, static_cast<unsigned>(h.size()));
    h[0x04] = 0; // tabela com chave
    h[0x05] = static_cast<char>(kKbPorBloco);
    Por32(h, 0x06, static_cast<std::uint32_t>(numRegistros));
    Por16(h, 0x0A, static_cast<unsigned>(numBlocos)); // próximo bloco livre
    Por16(h, 0x0C, static_cast<unsigned>(numBlocos));
    Por16(h, 0x0E, numBlocos > 0 ? 1u : 0u);
    Por16(h, 0x10, static_cast<unsigned>(numBlocos));
    Por16(h, 0x12, 12);
    Por16(h, 0x21, static_cast<unsigned>(nc));
    Por16(h, 0x23, 1);          // um campo na chave primária
    Por32(h, 0x25, 0xFF00FF00); // sem senha; a extensão diz qual
    h[0x29] = 0x62;             // ordenação ANSIINTL
    h[0x2D] = 2;                // contadores de alteração
    h[0x2E] = 1;
    h[0x39] = 0x0C; // nível 7
    Por16(h, 0x3A, static_cast<unsigned>(numBlocos));
    h[0x3E] = 0x1F;
    h[0x3F] = 0x0F;
    Por16(h, 0x51, static_cast<unsigned>(conteudo + 1));
    h[0x56] = 0x20;
    // Extensão dos arquivos de dados 4.0 em diante.
    Por16(h, 0x58, 0x010C);
    Por16(h, 0x5A, 0x010C);
    Por32(h, 0x5C, 0);
    Por32(h, 0x60, horario);
    Por16(h, 0x64, static_cast<unsigned>(nc + 1));
    Por16(h, 0x66, static_cast<unsigned>(0x20 + nc * 6 + 4 + kTamNomeTabela + somaNomes));
    Por16(h, 0x6A, 1252);
    h[0x6C] = 1;
    h[0x6D] = 1;
    Por16(h, 0x6E, static_cast<unsigned>(0x18 + nc * 8 + 4 + kTamNomeTabela + somaNomes + 8));

    qsizetype p = 0x78;
    for (const Campo& c : campos) {
        h[p++] = static_cast<char>(c.tipo);
        h[p++] = static_cast<char>(c.tamanho);
    }
    p += 4 + nc * 4; // ponteiros só têm sentido na memória de quem gravou: zeros
    std::memcpy(h.data() + p, nomeTabela.constData(), static_cast<size_t>(nomeTabela.size()));
    p += kTamNomeTabela;
    for (const Campo& c : campos) {
        std::memcpy(h.data() + p, c.nome.constData(), static_cast<size_t>(c.nome.size()));
        p += c.nome.size() + 1;
    }
    for (int i = 0; i < nc; ++i, p += 2)
        Por16(h, p, static_cast<unsigned>(i + 1));
    std::memcpy(h.data() + p, "ANSIINTL", 8);
    return h;
}

// Entrada do índice: chave do primeiro registro abaixo dela, bloco e registros cobertos.
struct Entrada {
    QByteArray chave;
    int bloco;
    qsizetype registros;
};

QByteArray MontarIndice(const Esquema& e, int tamChave, const QVector<Entrada>& folhas)
{
    const int tamEntrada = tamChave + 6;
    const int porBloco = (kTamanhoBloco - kCabecalhoBloco) / tamEntrada;

    // Níveis de baixo para cima até caberem num só bloco, a raiz.
    QVector<QVector<Entrada>> niveis{folhas};
    while (niveis.last().size() > porBloco) {
        const QVector<Entrada>& abaixo = niveis.last();
        QVector<Entrada> acima;
        for (qsizetype i = 0; i < abaixo.size(); i += porBloco) {
            qsizetype soma = 0;
            for (qsizetype j = i; j < qMin(abaixo.size(), i + porBloco); ++j)
                soma += abaixo[j].registros;
            acima.append({abaixo[i].chave, 0, soma}); // bloco numerado abaixo
        }
        niveis.append(acima);
    }
    const int numNiveis = folhas.isEmpty() ? 0 : niveis.size();

    // Blocos numerados da raiz (bloco 1) para as folhas, encadeados nessa ordem.
    QVector<int> primeiroBloco(niveis.size(), 0);
    QVector<int> blocosNivel(niveis.size(), 0);
    int numBlocos = 0;
    qsizetype numEntradas = 0;
    for (qsizetype n = niveis.size() - 1; n >= 0; --n) {
        blocosNivel[n] = static_cast<int>((niveis[n].size() + porBloco - 1) / porBloco);
        primeiroBloco[n] = numBlocos + 1;
        numBlocos += blocosNivel[n];
        numEntradas += niveis[n].size();
    }
    for (qsizetype n = 1; n < niveis.size(); ++n)
        for (qsizetype i = 0; i < niveis[n].size(); ++i)
            niveis[n][i].bloco = primeiroBloco[n - 1] + static_cast<int>(i);

    const qsizetype conteudo = 0x58 + 2 + 4 + kTamNomeTabela;
    const qsizetype tamCab = ArredondarCabecalho(conteudo);
    QByteArray px(tamCab + qsizetype(numBlocos) * kTamanhoBloco, '\0');
    Por16(px, 0x00, static_cast<unsigned>(tamEntrada));
    Por16(px, 0x02, static_cast<unsigned>(tamCab));
    px[0x04] = 1; // índice primário
    px[0x05] = static_cast<char>(kKbPorBloco);
    Por32(px, 0x06, static_cast<std::uint32_t>(numEntradas));
    Por16(px, 0x0A, static_cast<unsigned>(numBlocos));
    Por16(px, 0x0C, static_cast<unsigned>(numBlocos));
    Por16(px, 0x0E, numBlocos > 0 ? 1u : 0u);
    Por16(px, 0x10, static_cast<unsigned>(numBlocos));
    Por16(px, 0x12, 17);
    Por16(px, 0x1E, numBlocos > 0 ? 1u : 0u); // raiz
    px[0x20] = static_cast<char>(numNiveis);
    Por16(px, 0x21, 1);
    px[0x29] = 0x62;
    px[0x2C] = 102;
    px[0x39] = 0x0C;
    Por16(px, 0x3A, static_cast<unsigned>(numBlocos));
    Por32(px, 0x49, 1);
    Por16(px, 0x51, static_cast<unsigned>(conteudo));
    px[0x58] = static_cast<char>(kAlpha);
    px[0x59] = static_cast<char>(tamChave);
    const QByteArray nome = ParaCp1252(e.arquivoIndice).left(kTamNomeTabela - 1);
    std::memcpy(px.data() + 0x5E, nome.constData(), static_cast<size_t>(nome.size()));

    int bloco = 0;
    for (qsizetype n = niveis.size() - 1; n >= 0 && numNiveis > 0; --n) {
        const QVector<Entrada>& ent = niveis[n];
        for (qsizetype i = 0; i < ent.size(); i += porBloco) {
            ++bloco;
            const int qtd = static_cast<int>(qMin<qsizetype>(porBloco, ent.size() - i));
            const qsizetype ini = tamCab + qsizetype(bloco - 1) * kTamanhoBloco;
            Por16(px, ini, bloco < numBlocos ? static_cast<unsigned>(bloco + 1) : 0u);
            Por16(px, ini + 2, static_cast<unsigned>(bloco - 1));
            Por16(px, ini + 4, static_cast<unsigned>((qtd - 1) * tamEntrada));
            char* d = px.data() + ini + kCabecalhoBloco;
            for (int j = 0; j < qtd; ++j, d += tamEntrada) {
                const Entrada& x = ent[i + j];
                std::memcpy(d, x.chave.constData(), static_cast<size_t>(tamChave));
                PorCurto(d + tamChave, x.bloco);
                // Nos níveis de cima a soma pode passar de um inteiro curto.
                PorCurto(d + tamChave + 2, static_cast<int>(qMin<qsizetype>(x.registros, 0x7FFF)));
                PorCurto(d + tamChave + 4, 0);
            }
        }
    }
    return px;
}

} // namespace

qsizetype MaximoRegistros(const Esquema& esquema)
{
    int tamRegistro = 0;
    for (const Campo& c : CamposDoEsquema(esquema, esquema.arquivo))
        tamRegistro += c.tamanho;
    if (tamRegistro > kTamanhoBloco - kCabecalhoBloco)
        return 0;
    return qsizetype((kTamanhoBloco - kCabecalhoBloco) / tamRegistro) * kMaxBlocos;
}

ArquivosTabela MontarTabela(const Esquema& esquema, const QVector<Registro>& registros, const QString& caminhoDb,
                            std::uint32_t horario)
{
    const QVector<Campo> campos = CamposDoEsquema(esquema, caminhoDb);
    const int nc = campos.size();
    int tamRegistro = 0;
    for (const Campo& c : campos)
        tamRegistro += c.tamanho;
    if (tamRegistro > kTamanhoBloco - kCabecalhoBloco)
        FalhaGravar(caminhoDb, QStringLiteral("o registro de %1 bytes não cabe num bloco").arg(tamRegistro));
    const int porBloco = (kTamanhoBloco - kCabecalhoBloco) / tamRegistro;
    const qsizetype n = registros.size();
    const qsizetype numBlocos = (n + porBloco - 1) / porBloco;
    if (numBlocos > kMaxBlocos)
        FalhaGravar(caminhoDb, QStringLiteral("são %1 registros, mais do que cabem numa tabela Paradox").arg(n));

    const QByteArray cab = CabecalhoDb(esquema, campos, tamRegistro, n, static_cast<int>(numBlocos), horario);
    ArquivosTabela r;
    r.db = QByteArray(cab.size() + numBlocos * kTamanhoBloco, '\0');
    std::memcpy(r.db.data(), cab.constData(), static_cast<size_t>(cab.size()));

    const int tamChave = campos[0].tamanho;
    QVector<Entrada> folhas;
    folhas.reserve(numBlocos);
    QVector<qsizetype> posicoes(nc);
    const char* chaveAnterior = nullptr;
    for (qsizetype b = 0; b < numBlocos; ++b) {
        const qsizetype ini = cab.size() + b * kTamanhoBloco;
        const int qtd = static_cast<int>(qMin<qsizetype>(porBloco, n - b * porBloco));
        Por16(r.db, ini, b + 1 < numBlocos ? static_cast<unsigned>(b + 2) : 0u);
        Por16(r.db, ini + 2, static_cast<unsigned>(b));
        Por16(r.db, ini + 4, static_cast<unsigned>((qtd - 1) * tamRegistro));
        for (int k = 0; k < qtd; ++k) {
            const qsizetype num = b * porBloco + k;
            const Registro& reg = registros[num];
            if (reg.valores.size() != nc)
                FalhaGravar(caminhoDb, QStringLiteral("o registro %1 tem %2 valores em vez de %3")
                                           .arg(num + 1)
                                           .arg(reg.valores.size())
                                           .arg(nc));
            char* d = r.db.data() + ini + kCabecalhoBloco + qsizetype(k) * tamRegistro;
            char* const chave = d;
            reg.valores.Posicoes(posicoes.data());
            for (int i = 0; i < nc; ++i) {
                const Campo& c = campos[i];
                const qsizetype pos = posicoes[i];
                const ValoresRegistro::Tipo tipo = reg.valores.TipoNa(pos);
                // Os casos comuns direto do bloco do registro, sem montar o valor.
                bool feito = false;
                if (tipo == ValoresRegistro::Tipo::Nulo) {
                    feito = true;
                } else if (c.tipo == kNumber && tipo == ValoresRegistro::Tipo::Numero) {
                    // NaN e infinito não têm como aparecer do outro lado: ficam nulos.
                    const double x = reg.valores.NumeroNa(pos);
                    if (std::isfinite(x))
                        CodificarNumero(x, d);
                    feito = true;
                } else if (c.tipo == kLogical && tipo == ValoresRegistro::Tipo::Logico) {
                    *d = static_cast<char>(reg.valores.LogicoNa(pos) ? 0x81 : 0x80);
                    feito = true;
                } else if (c.tipo == kAlpha) {
                    const char* bytes = nullptr;
                    qsizetype tam = 0;
                    if (reg.valores.TextoLatin1Na(pos, &bytes, &tam) && IgualEmCp1252(bytes, tam)) {
                        // Cortado no primeiro NUL e no tamanho do campo, como em PorTexto.
                        const qsizetype util = qstrnlen(bytes, static_cast<size_t>(qMin<qsizetype>(tam, c.tamanho)));
                        std::memcpy(d, bytes, static_cast<size_t>(util));
                        feito = true;
                    }
                }
                if (!feito) {
                    const ValorCampo v = reg.valores.at(i);
                    bool tipoCerto = false;
                    if (c.tipo == kAlpha) {
                        if (const QString* s = std::get_if<QString>(&v)) {
                            PorTexto(d, c.tamanho, *s);
                            tipoCerto = true;
                        }
                    }
                    if (!tipoCerto)
                        FalhaGravar(caminhoDb, QStringLiteral("o registro %1 tem um valor de tipo errado no campo '%2'")
                                                   .arg(num + 1)
                                                   .arg(esquema.campos[i].nome));
                }
                d += c.tamanho;
            }
            // O índice exige chaves únicas e em ordem, já como ficam gravadas (cortadas).
            if (chaveAnterior) {
                const int cmp = std::memcmp(chaveAnterior, chave, static_cast<size_t>(tamChave));
                if (cmp >= 0) {
                    const QString texto = DeCp1252(QByteArray(chave, qstrnlen(chave, static_cast<size_t>(tamChave))));
                    FalhaGravar(
                        caminhoDb,
                        cmp == 0 ? QStringLiteral("a chave '%1' aparece mais de uma vez").arg(texto)
                                 : QStringLiteral("o registro de chave '%1' está fora da ordem das chaves").arg(texto));
                }
            }
            chaveAnterior = chave;
        }
        const char* primeira = r.db.constData() + ini + kCabecalhoBloco;
        folhas.append({QByteArray(primeira, tamChave), static_cast<int>(b + 1), qtd});
    }
    r.px = MontarIndice(esquema, tamChave, folhas);
    return r;
}

} // namespace paradox
