/*
 * Holds the single options record and gives access to its fields by name, in text form. Both
 * DefinirOpcao overloads end in one chain of names, which picks the reader and the range for each
 * field. The readers throw ErroTarvik before the assignment happens, so a rejected value leaves
 * the record as it was. TextoOpcao is the way back, and a new field has to be added to the list of
 * names and to both chains.
 */
#include "options/opcoes.h"

#include <cmath>

#include "core/erro.h"
#include "core/texto.h"

TOpcoes Opcoes;

// The spellings must agree with the comparisons in DefinirOpcao and TextoOpcao, which are case
// sensitive. A name left out here would still be accepted there, but would not appear in the
// unknown option message.
QStringList NomesCamposOpcoes()
{
    return {QStringLiteral("FatorOutlier"),          QStringLiteral("UsarMediaDiscrepancias"),
            QStringLiteral("ConsiderarNormalidade"), QStringLiteral("NivelJarqueBera"),
            QStringLiteral("EstiloProcessamento"),   QStringLiteral("NivelTStudent"),
            QStringLiteral("NivelQuiQuadrado"),      QStringLiteral("MedidaDispersao"),
            QStringLiteral("Metodologia"),           QStringLiteral("NivelShapiroWilk"),
            QStringLiteral("TesteNormalidade"),      QStringLiteral("TipoRMS"),
            QStringLiteral("ClasseReferenciaEP"),    QStringLiteral("CoeficienteK"),
            QStringLiteral("MotorShapiroWilk")};
}

namespace {
// Spaces and case are dropped first, so " SIM " counts as true. Empty text matches neither group
// and throws instead of counting as false.
bool LerLogico(const QString& campo, const QString& v)
{
    const QString t = v.trimmed().toLower();
    if (t == QLatin1String("sim") || t == QLatin1String("true") || t == QLatin1String("1"))
        return true;
    // The accented word needs QStringLiteral: QLatin1String would take its UTF-8 bytes as separate
    // Latin-1 characters and never match.
    if (t == QStringLiteral("não") || t == QLatin1String("nao") || t == QLatin1String("false") ||
        t == QLatin1String("0"))
        return false;
    throw ErroTarvik(QStringLiteral("Valor inválido para a opção %1: '%2' (use Sim ou Não).").arg(campo, v));
}

// toInt() clears ok for empty text, for decimals such as "2,5" and for numbers beyond int, so
// these are refused like a number out of range. Both limits are accepted: from 1 to 5, "5" passes
// and "6" throws.
int LerInteiro(const QString& campo, const QString& v, int minimo, int maximo)
{
    bool ok = false;
    const int n = v.trimmed().toInt(&ok);
    if (!ok || n < minimo || n > maximo)
        throw ErroTarvik(QStringLiteral("Valor inválido para a opção %1: '%2' (esperado de %3 a %4).")
                             .arg(campo, v)
                             .arg(minimo)
                             .arg(maximo));
    return n;
}

// Works in two steps: the first decides whether the text is a number at all, the second reads its
// digits into Fixo4 and can still fail, for instance when the number is too large for that type.
Fixo4 LerFixo(const QString& campo, const QString& v)
{
    if (!TentarLerNumeroLivre(v))
        throw ErroTarvik(QStringLiteral("Valor inválido para a opção %1: %2").arg(campo, MensagemConversao(v)));
    // Guardado a partir dos algarismos dados, não de uma aproximação binária.
    const LeituraFixo4 n = LerFixo4Exato(v, SeparadorDecimal::Qualquer);
    // The reading state separates the two failures, so a number out of reach gets its own message
    // instead of being called unreadable.
    if (!n.Lido())
        throw ErroTarvik(QStringLiteral("Valor inválido para a opção %1: %2")
                             .arg(campo, n.estado == LeituraFixo4::Estado::ForaDoAlcance ? MensagemForaDoAlcance(v)
                                                                                         : MensagemConversao(v)));
    return n.valor;
}
} // namespace

// The limits passed here must stay in step with the item counts in AplicarTextosOpcoes:
// MedidaDispersao goes from 1 to 3 here and has 3 positions there. If only one side changes, the
// dialog and the text form accept different values.
void DefinirOpcao(TOpcoes& o, const QString& campo, const QString& valor)
{
    if (campo == QLatin1String("FatorOutlier"))
        o.FatorOutlier = LerFixo(campo, valor);
    else if (campo == QLatin1String("UsarMediaDiscrepancias"))
        o.UsarMediaDiscrepancias = LerLogico(campo, valor);
    else if (campo == QLatin1String("ConsiderarNormalidade"))
        o.ConsiderarNormalidade = LerLogico(campo, valor);
    else if (campo == QLatin1String("NivelJarqueBera"))
        o.NivelJarqueBera = LerInteiro(campo, valor, 1, 2);
    else if (campo == QLatin1String("EstiloProcessamento"))
        o.EstiloProcessamento = LerInteiro(campo, valor, 1, 2);
    else if (campo == QLatin1String("NivelTStudent"))
        o.NivelTStudent = LerInteiro(campo, valor, 1, 5);
    else if (campo == QLatin1String("NivelQuiQuadrado"))
        o.NivelQuiQuadrado = LerInteiro(campo, valor, 1, 5);
    else if (campo == QLatin1String("MedidaDispersao"))
        o.MedidaDispersao = LerInteiro(campo, valor, 1, 3);
    else if (campo == QLatin1String("Metodologia"))
        o.Metodologia = LerInteiro(campo, valor, 1, 3);
    else if (campo == QLatin1String("NivelShapiroWilk"))
        o.NivelShapiroWilk = LerInteiro(campo, valor, 1, 2);
    else if (campo == QLatin1String("TesteNormalidade"))
        o.TesteNormalidade = LerInteiro(campo, valor, 1, 2);
    else if (campo == QLatin1String("TipoRMS"))
        o.TipoRMS = LerInteiro(campo, valor, 1, 2);
    else if (campo == QLatin1String("ClasseReferenciaEP"))
        o.ClasseReferenciaEP = LerInteiro(campo, valor, 1, 4);
    else if (campo == QLatin1String("CoeficienteK")) {
        // Read into a local first, because being a number is not enough: "2,0" can be read but is
        // none of the three coefficients, and has to be refused before the field changes.
        const Fixo4 k = LerFixo(campo, valor);
        if (k != Fixo4::DeBruto(10000) && k != Fixo4::DeBruto(15000) && k != Fixo4::DeBruto(25000))
            throw ErroTarvik(
                QStringLiteral("Valor inválido para a opção CoeficienteK: '%1' (use 1,0, 1,5 ou 2,5).").arg(valor));
        o.CoeficienteK = k;
    } else if (campo == QLatin1String("MotorShapiroWilk"))
        o.MotorShapiroWilk = LerInteiro(campo, valor, 1, 2);
    else
        throw ErroTarvik(QStringLiteral("Opção desconhecida: '%1'. Opções: %2.")
                             .arg(campo, NomesCamposOpcoes().join(QStringLiteral(", "))));
}

void DefinirOpcao(TOpcoes& o, const QString& atribuicao)
{
    // Only the first '=' splits the text, so "A=b=c" gives the name "A" and the value "b=c".
    // Without the sign the position is -1, and with an empty name it is 0; both are refused.
    const int i = atribuicao.indexOf(QLatin1Char('='));
    if (i <= 0)
        throw ErroTarvik(QStringLiteral("Opção mal formada: '%1' (use Campo=valor).").arg(atribuicao));
    // Only the name is trimmed here. In "NivelTStudent = 3" the value arrives as " 3" and
    // LerInteiro trims it; in "Metodologia=" it arrives empty and LerInteiro refuses it.
    DefinirOpcao(o, atribuicao.left(i).trimmed(), atribuicao.mid(i + 1));
}

// Levels and choices come out as their stored number, not as the dialog's text: NivelTStudent 2
// gives "2", not "90%". This is the form that DefinirOpcao reads.
QString TextoOpcao(const TOpcoes& o, const QString& campo)
{
    auto L = [](bool b) { return b ? QStringLiteral("Sim") : QStringLiteral("Não"); };
    if (campo == QLatin1String("FatorOutlier"))
        return TextoGeral(o.FatorOutlier);
    if (campo == QLatin1String("UsarMediaDiscrepancias"))
        return L(o.UsarMediaDiscrepancias);
    if (campo == QLatin1String("ConsiderarNormalidade"))
        return L(o.ConsiderarNormalidade);
    if (campo == QLatin1String("NivelJarqueBera"))
        return QString::number(o.NivelJarqueBera);
    if (campo == QLatin1String("EstiloProcessamento"))
        return QString::number(o.EstiloProcessamento);
    if (campo == QLatin1String("NivelTStudent"))
        return QString::number(o.NivelTStudent);
    if (campo == QLatin1String("NivelQuiQuadrado"))
        return QString::number(o.NivelQuiQuadrado);
    if (campo == QLatin1String("MedidaDispersao"))
        return QString::number(o.MedidaDispersao);
    if (campo == QLatin1String("Metodologia"))
        return QString::number(o.Metodologia);
    if (campo == QLatin1String("NivelShapiroWilk"))
        return QString::number(o.NivelShapiroWilk);
    if (campo == QLatin1String("TesteNormalidade"))
        return QString::number(o.TesteNormalidade);
    if (campo == QLatin1String("TipoRMS"))
        return QString::number(o.TipoRMS);
    if (campo == QLatin1String("ClasseReferenciaEP"))
        return QString::number(o.ClasseReferenciaEP);
    if (campo == QLatin1String("CoeficienteK"))
        return TextoGeral(o.CoeficienteK);
    if (campo == QLatin1String("MotorShapiroWilk"))
        return QString::number(o.MotorShapiroWilk);
    throw ErroTarvik(QStringLiteral("Opção desconhecida: '%1'.").arg(campo));
}
