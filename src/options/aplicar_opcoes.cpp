/*
 * Converts between the state of the dialog's controls and the TOpcoes record; choices count from 0
 * in the controls and from 1 in the record. AplicarTextosOpcoes overwrites an existing record
 * field by field, CriarOpcoes starts again from the defaults, and TextosDeOpcoes goes the other
 * way. The level lists serve both directions, so the order of their items fixes the meaning of the
 * stored numbers.
 */
#include "options/aplicar_opcoes.h"

#include "core/texto.h"

QStringList ItensNivelCinco()
{
    return {QStringLiteral("75%"), QStringLiteral("90%"), QStringLiteral("95%"), QStringLiteral("97,5%"),
            QStringLiteral("99%")};
}

QStringList ItensNivelDois() { return {QStringLiteral("90%"), QStringLiteral("95%")}; }

namespace {
// Posição (a partir de 1) do texto na lista; 0 se não está nela.
int Posicao(const QStringList& itens, const QString& texto) { return static_cast<int>(itens.indexOf(texto)) + 1; }

void DefinirPorTexto(int& campo, const QStringList& itens, const QString& texto)
{
    const int p = Posicao(itens, texto);
    if (p > 0)
        campo = p;
}

// The quantity must match the number of values the field admits: with 4, index 3 stores 4, while
// -1 and 4 store nothing.
void DefinirPorIndice(int& campo, int indice, int quantidade)
{
    if (indice >= 0 && indice < quantidade)
        campo = indice + 1;
}
} // namespace

void CriarOpcoes(TOpcoes& o, const TextosOpcoes& t)
{
    o = TOpcoes{};
    o.UsarMediaDiscrepancias = t.usarMedia;
    o.ConsiderarNormalidade = t.considerarNormalidade;
    o.FatorOutlier = LerFixo4(t.fator);
}

void AplicarTextosOpcoes(TOpcoes& o, const TextosOpcoes& t)
{
    o.UsarMediaDiscrepancias = t.usarMedia;
    o.FatorOutlier = LerFixo4(t.fator);
    DefinirPorIndice(o.ClasseReferenciaEP, t.classeEP, 4);
    // Raw values count ten-thousandths, so 15000 is 1.5. The positions must agree with the inverse
    // mapping in TextosDeOpcoes.
    static const Fixo4 coeficientes[] = {Fixo4::DeBruto(10000), Fixo4::DeBruto(15000), Fixo4::DeBruto(25000)};
    if (t.coeficienteK >= 0 && t.coeficienteK < 3)
        o.CoeficienteK = coeficientes[t.coeficienteK];
    o.ConsiderarNormalidade = t.considerarNormalidade;
    DefinirPorTexto(o.NivelJarqueBera, ItensNivelDois(), t.nivelJarqueBera);
    DefinirPorTexto(o.NivelShapiroWilk, ItensNivelDois(), t.nivelShapiroWilk);
    DefinirPorIndice(o.TesteNormalidade, t.testeNormalidade, 2);
    DefinirPorIndice(o.MotorShapiroWilk, t.motorShapiro, 2);
    DefinirPorTexto(o.NivelTStudent, ItensNivelCinco(), t.nivelTStudent);
    DefinirPorTexto(o.NivelQuiQuadrado, ItensNivelCinco(), t.nivelQuiQuadrado);
    DefinirPorIndice(o.EstiloProcessamento, t.estilo, 2);
    DefinirPorIndice(o.MedidaDispersao, t.medida, 3);
    DefinirPorIndice(o.Metodologia, t.metodologia, 3);
    DefinirPorIndice(o.TipoRMS, t.tipoRms, 2);
}

TextosOpcoes TextosDeOpcoes(const TOpcoes& o)
{
    TextosOpcoes t;
    t.usarMedia = o.UsarMediaDiscrepancias;
    t.fator = TextoGeral(o.FatorOutlier);
    t.classeEP = o.ClasseReferenciaEP - 1;
    // A coefficient other than 1.5 or 2.5 is shown as position 0, the one for 1.0.
    t.coeficienteK = o.CoeficienteK == Fixo4::DeBruto(15000) ? 1 : o.CoeficienteK == Fixo4::DeBruto(25000) ? 2 : 0;
    t.considerarNormalidade = o.ConsiderarNormalidade;
    // value() gives an empty string for a position outside the list: level 2 shows "95%", while 0
    // or 3 shows nothing.
    t.nivelJarqueBera = ItensNivelDois().value(o.NivelJarqueBera - 1);
    t.nivelShapiroWilk = ItensNivelDois().value(o.NivelShapiroWilk - 1);
    t.testeNormalidade = o.TesteNormalidade - 1;
    t.motorShapiro = o.MotorShapiroWilk - 1;
    t.nivelTStudent = ItensNivelCinco().value(o.NivelTStudent - 1);
    t.nivelQuiQuadrado = ItensNivelCinco().value(o.NivelQuiQuadrado - 1);
    t.estilo = o.EstiloProcessamento - 1;
    t.medida = o.MedidaDispersao - 1;
    t.metodologia = o.Metodologia - 1;
    t.tipoRms = o.TipoRMS - 1;
    return t;
}
