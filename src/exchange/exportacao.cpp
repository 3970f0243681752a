/*
 * Turns the records of a table into delimited text in code page 1252 and writes it to a file.
 * ColunasExportacao fixes the columns of the two table types, and a chosen column is a position in
 * that list. Exportar checks the parameters and the destination, opens the table, builds the whole
 * content in memory through ConteudoExportacao, closes the table when required and writes the file
 * last, so a failed read does not touch the destination. LinhaRegistro and TextoExportado give the
 * same values as text, while ConteudoExportacao appends bytes directly.
 */
#include "exchange/exportacao.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>

#include "core/erro.h"
#include "core/gravacao_atomica.h"
#include "core/texto.h"
#include "data/Tabela.h"
#include "data/protecao_saida.h"

namespace troca {

namespace {

QVector<ColunaExportacao> CriarCoordenadas()
{
    // Each entry has the text shown in the list, the heading written to the file and the table
    // field. The first two may differ, as in "Descrição" and "Descricao". The place in the list is
    // the column number, so inserting an entry renumbers those after it.
    return {
        {QStringLiteral("Ponto"), QStringLiteral("Ponto"), campos::Ponto},
        {QStringLiteral("Descrição"), QStringLiteral("Descricao"), campos::Descricao},
        {QStringLiteral("Xtest"), QStringLiteral("Xtest"), campos::EImagem},
        {QStringLiteral("Ytest"), QStringLiteral("Ytest"), campos::NImagem},
        {QStringLiteral("Ztest"), QStringLiteral("Ztest"), campos::HImagem},
        {QStringLiteral("Xref"), QStringLiteral("Xref"), campos::ECampo},
        {QStringLiteral("Yref"), QStringLiteral("Yref"), campos::NCampo},
        {QStringLiteral("Zref"), QStringLiteral("Zref"), campos::HCampo},
        {QStringLiteral("delta X"), QStringLiteral("Delta X"), campos::ResiduoE},
        {QStringLiteral("delta Y"), QStringLiteral("Delta Y"), campos::ResiduoN},
        {QStringLiteral("delta Z"), QStringLiteral("Delta Z"), campos::ResiduoH},
        {QStringLiteral("delta Posicional"), QStringLiteral("Delta Posicional"), campos::ResiduoAbs},
        {QStringLiteral("Azimute"), QStringLiteral("Azimute"), campos::Azimute},
        {QStringLiteral("Erro Grosseiro (Outliers)"), QStringLiteral("Erro Grosseiro"), campos::Grosseiro},
        {QStringLiteral("Excluídos Planimetria"), QStringLiteral("Excluído Planimetria"), campos::Exclusao},
        {QStringLiteral("Excluídos Altimetria"), QStringLiteral("Excluído Altimetria"), campos::ExcAlt},
    };
}

QVector<ColunaExportacao> CriarDistancias()
{
    // Numbered on its own from 0, so the same number means another column here: 2 is "Distancia
    // Planta", while for coordinates it is "Xtest".
    return {
        {QStringLiteral("ID"), QStringLiteral("ID"), campos::Id},
        {QStringLiteral("Descrição"), QStringLiteral("Descricao"), campos::Descricao},
        {QStringLiteral("Distância Planta"), QStringLiteral("Distancia Planta"), campos::DPlanta},
        {QStringLiteral("H planta"), QStringLiteral("H Planta"), campos::HPlanta},
        {QStringLiteral("Distância Terreno"), QStringLiteral("Distancia Terreno"), campos::DTerreno},
        {QStringLiteral("H Terreno"), QStringLiteral("H Terreno"), campos::HTerreno},
        {QStringLiteral("delta Distância"), QStringLiteral("Delta Distancia"), campos::Di},
        {QStringLiteral("delta H"), QStringLiteral("Delta H"), campos::Hi},
        {QStringLiteral("Erro Grosseiro (Outliers) "), QStringLiteral("Erro Grosseiro"), campos::Grosseiro},
        {QStringLiteral("Excluídos Distância"), QStringLiteral("Excluído Distancia"), campos::ExclusaoNbr},
        {QStringLiteral("Excluídos H"), QStringLiteral("Excluído H"), campos::ExcAlt},
    };
}

// Posições marcadas, sem repetição, na ordem da lista.
QVector<int> Normalizar(TipoArquivo tipo, QVector<int> colunas)
{
    const int n = static_cast<int>(ColunasExportacao(tipo).size());
    // Positions are checked before they are used as indexes. There are 11 columns of distances, so
    // 10 passes and 11 throws.
    for (int c : colunas)
        if (c < 0 || c >= n)
            throw ErroTarvik(QStringLiteral("Coluna de exportação inválida (%1).").arg(c));
    // std::unique removes just neighbouring repeats, so the sort must come first. {3, 0, 3}
    // becomes {0, 3, 3} and then {0, 3}.
    std::sort(colunas.begin(), colunas.end());
    colunas.erase(std::unique(colunas.begin(), colunas.end()), colunas.end());
    return colunas;
}

// Place and type of a field in the schema, found once per column so that the loop over the records
// does no search by name.
struct Saida {
    int indice;
    TipoCampo tipo;
};

// Expects positions already checked by Normalizar. The index from the schema is used at once, so
// the fields in the column lists must exist in the schema of their type.
QVector<Saida> CamposDasColunas(TipoArquivo tipo, const QVector<int>& colunas)
{
    const Esquema& e = EsquemaDoTipo(tipo);
    const auto& lista = ColunasExportacao(tipo);
    QVector<Saida> r;
    for (int c : colunas) {
        const int i = e.IndiceCampo(lista[c].campo);
        r.append({i, e.campos[i].tipo});
    }
    return r;
}

void AcrescentarLinha(QByteArray& destino, const QString& linha)
{
    destino += ParaCp1252(linha);
    destino += "\r\n";
}

// Valor de um campo direto em bytes da página 1252.
void AcrescentarValor(QByteArray& destino, const ValorCampo& v, TipoCampo tipo)
{
    // Follows the same rules as TextoExportado, and the two must change together. A value that
    // does not hold the expected type gives no text for Texto and "0" for Numero and Logico; true
    // is written as "-1".
    switch (tipo) {
    case TipoCampo::Texto:
        if (const QString* s = std::get_if<QString>(&v))
            destino += ParaCp1252(*s);
        return;
    case TipoCampo::Numero:
        if (const double* d = std::get_if<double>(&v))
            AcrescentarNumeroGeral(destino, *d);
        else
            destino += '0';
        return;
    case TipoCampo::Logico:
        if (const bool* b = std::get_if<bool>(&v); b && *b)
            destino += "-1";
        else
            destino += '0';
        return;
    }
}

} // namespace

// Appends the number with a decimal comma and no exponent on the direct path. The digits and the
// exponent are taken from the scientific form and the comma is placed by hand. Zero, subnormal,
// infinite and NaN values, and those needing more than 15 digits, go to TextoGeral.
void AcrescentarNumeroGeral(QByteArray& destino, double valor)
{
    // Caminho direto: se a forma mais curta que volta ao mesmo número tem até 15
    // algarismos, ela é exatamente o arredondamento a 15 algarismos do formato geral.
    // (Subnormais ficam de fora: a forma curta deles tem menos precisão do que a dos normais.)
    if (std::isnormal(valor)) {
        char buf[64];
        // Without a precision, to_chars gives the shortest text that reads back as the same
        // double: 1234.5 becomes "1.2345e+03".
        const auto r = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::scientific);
        if (r.ec == std::errc()) {
            const char* p = buf;
            const char* fim = r.ptr;
            bool negativo = false;
            if (*p == '-') {
                negativo = true;
                ++p;
            }
            char alg[24];
            int n = 0;
            for (; p < fim && *p != 'e'; ++p)
                if (*p >= '0' && *p <= '9' && n < 24)
                    alg[n++] = *p;
            const char* e = p < fim ? p + 1 : fim;
            int expoente = 0;
            // from_chars accepts a minus sign but not a plus, so the plus is skipped first.
            const auto re = std::from_chars(*e == '+' ? e + 1 : e, fim, expoente);
            while (n > 1 && alg[n - 1] == '0')
                --n;
            if (re.ec == std::errc() && n <= 15) {
                if (negativo)
                    destino += '-';
                // Number of digits before the comma. For 1234.5 the digits are 12345 and the
                // exponent 3, so 4 digits come first: "1234,5". For 0.05 the digit is 5 and the
                // exponent -2, giving -1, so one zero follows the comma: "0,05". For 1500 the
                // digits are 15 and the result 4, so two zeros are added: "1500".
                const int inteira = expoente + 1;
                if (inteira <= 0) {
                    destino += "0,";
                    destino.append(-inteira, '0');
                    destino.append(alg, n);
                } else if (inteira >= n) {
                    destino.append(alg, n);
                    destino.append(inteira - n, '0');
                } else {
                    destino.append(alg, inteira);
                    destino += ',';
                    destino.append(alg + inteira, n - inteira);
                }
                return;
            }
        }
    }
    destino += ParaCp1252(TextoGeral(valor));
}

const QVector<ColunaExportacao>& ColunasExportacao(TipoArquivo tipo)
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const QVector<ColunaExportacao> coordenadas = CriarCoordenadas();
    static const QVector<ColunaExportacao> distancias = CriarDistancias();
    return tipo == TipoArquivo::Coordenadas ? coordenadas : distancias;
}

QStringList ItensColunas(TipoArquivo tipo)
{
    QStringList l;
    for (const ColunaExportacao& c : ColunasExportacao(tipo))
        l << c.item;
    return l;
}

QString TextoExportado(const ValorCampo& v, TipoCampo tipo)
{
    switch (tipo) {
    case TipoCampo::Texto:
        if (const QString* s = std::get_if<QString>(&v))
            return *s;
        return {};
    case TipoCampo::Numero:
        if (const double* d = std::get_if<double>(&v)) {
            QByteArray b;
            AcrescentarNumeroGeral(b, *d);
            // The direct path writes just digits, sign and comma, which are the same bytes in
            // Latin-1.
            return QString::fromLatin1(b);
        }
        return QStringLiteral("0");
    case TipoCampo::Logico:
        if (const bool* b = std::get_if<bool>(&v))
            return *b ? QStringLiteral("-1") : QStringLiteral("0");
        return QStringLiteral("0");
    }
    return {};
}

QString LinhaCabecalho(TipoArquivo tipo, const QVector<int>& colunas, QChar separador)
{
    const auto& lista = ColunasExportacao(tipo);
    QString s;
    // The separator follows each column, the last one included: columns {0, 2} with ';' give
    // "Ponto;Xtest;". The record lines end the same way, so the fields stay aligned.
    for (int c : Normalizar(tipo, colunas))
        s += lista[c].cabecalho + separador;
    return s;
}

QString LinhaRegistro(const Registro& r, TipoArquivo tipo, const QVector<int>& colunas, QChar separador)
{
    QString s;
    for (const Saida& c : CamposDasColunas(tipo, Normalizar(tipo, colunas))) {
        // A record with fewer values than the schema is treated as having an empty value there, so
        // the number of fields in the line does not change.
        if (c.indice < r.valores.size())
            s += TextoExportado(r.valores[c.indice], c.tipo);
        else
            s += TextoExportado(std::monostate{}, c.tipo);
        s += separador;
    }
    return s;
}

QByteArray ConteudoExportacao(const QVector<Registro>& registros, const ParametrosExportacao& p)
{
    const QChar sep = CaractereSeparador(p.separador);
    const QVector<int> colunas = Normalizar(p.tipo, p.colunas);
    const QVector<Saida> campos = CamposDasColunas(p.tipo, colunas);
    QByteArray conteudo;
    // An estimate to avoid repeated growth, not a limit: 1000 records with 5 columns reserve 64 +
    // 1000 * (8 + 60) = 68064 bytes.
    conteudo.reserve(64 + registros.size() * (8 + 12 * campos.size()));
    AcrescentarLinha(conteudo, LinhaCabecalho(p.tipo, colunas, sep));
    // Converted once outside the loop. The separator must have a form in the code page, since its
    // first byte is taken.
    const char separador = ParaCp1252(QString(sep)).at(0);
    for (const Registro& r : registros) {
        for (const Saida& c : campos) {
            AcrescentarValor(conteudo, c.indice < r.valores.size() ? r.valores[c.indice] : ValorCampo{}, c.tipo);
            conteudo += separador;
        }
        conteudo += "\r\n";
    }
    return conteudo;
}

Resultado Exportar(Tabela& t, const QString& caminho, const ParametrosExportacao& p, bool fecharSeAberta)
{
    using T = Recusa::Tipo;
    // The returned character is not needed here. A bad separator or column throws ErroTarvik out
    // of the function, before the table is opened.
    CaractereSeparador(p.separador); // confere antes de criar o arquivo
    Normalizar(p.tipo, p.colunas);

    // Sobrescrever uma tabela (ou os metadados) com o texto apagaria os dados do projeto.
    QString pastaTabela;
    try {
        pastaTabela = t.PastaReal();
    } catch (const ErroTarvik&) {
        // local desconhecido: a abertura da tabela dará o erro
    }
    try {
        ConferirSaida(caminho, {pastaTabela});
    } catch (const ErroTarvik& e) {
        return Recusado(T::Erro, e.Mensagem(), 0);
    }
    const QFileInfo destino(gravacao::DestinoReal(caminho));
    // The destination may not exist yet, but its folder must, and a path that names a folder is
    // refused.
    if (caminho.isEmpty() || destino.isDir() || !QFileInfo(destino.absolutePath()).isDir())
        return Recusado(T::Erro, MensagemArquivoNaoExiste(), 0);

    // Read before Open, which would hide whether the table was already in use.
    const bool jaAberta = t.Active();
    int contador = 0;
    QByteArray conteudo;
    Resultado r;
    try {
        t.Open();
        t.First(); // grava a edição pendente de uma janela de entrada
        const QVector<Registro>& registros = t.Registros();
        // The records are a reference into the table, so the content is built before the table may
        // be closed.
        conteudo = ConteudoExportacao(registros, p);
        contador = static_cast<int>(registros.size());
        r = Sucesso(MensagemExportacaoConcluida(contador), contador);
    } catch (const ErroTarvik& e) {
        r = Recusado(T::ErroPadrao, e.Mensagem(), contador);
    } catch (const std::exception& e) {
        r = Recusado(T::ErroPadrao,
                     QStringLiteral("Erro inesperado na exportação: %1").arg(QString::fromLocal8Bit(e.what())),
                     contador);
    }
    // A table opened just for this export is closed again, after a failed read too. One that was
    // already open stays open unless the caller asked otherwise.
    if (!jaAberta || fecharSeAberta)
        FecharTabela(t, r);
    // Tested after the close and before the write, so a refused result leaves the destination file
    // as it was.
    if (!r.Concluida())
        return r;
    try {
        gravacao::GravarArquivoAtomico(caminho, conteudo);
    } catch (const ErroTarvik& e) {
        // Replaces the success prepared earlier, so its message is not shown when the write fails.
        return Recusado(T::ErroPadrao, e.Mensagem(), contador);
    }
    return r;
}

} // namespace troca
