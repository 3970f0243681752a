/*
 * Writes the RTF opening, product block and closing, and turns record fields into table cells. The
 * group opened by Abertura stays open until Fecho, so everything else in the document must be
 * written between those two calls. The only state carried along is the rtf::Documento passed in.
 */
#include "report/cabecalho.h"

#include "data/esquema.h"

using rtf::T;

namespace cabecalho {

void Abertura(rtf::Documento& d)
{
    d.Linha({"{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}}"});
    // \fs counts half-points, so 48 gives 24 pt.
    d.Linha({"{\\*\\generator Msftedit 5.41.21.2509;}\\viewkind4\\uc1\\pard\\sl240\\slmult1\\qc\\lang22\\b\\f0\\fs48 "
             "Tarvik\\par"});
}

void DadosDoProduto(rtf::Documento& d, const DadosProduto& dados)
{
    d.Linha({"\\pard\\sl240\\slmult1\\qj\\par"});
    d.Repetir(2, {"\\par"});
    d.Linha({"\\pard\\sl240\\slmult1\\b DADOS DO PRODUTO\\par"});
    // \pard resets paragraph settings but not bold, so without \b0 the product fields would stay
    // bold like the heading.
    d.Linha({"\\pard\\sl240\\slmult1\\qj\\b0 "});
    d.Linha({rtf::Tracos(), "\\par"});
    d.Linha({"\\pard\\sl240\\slmult1\\qj Produto:  ", T(dados.produto), "\\par"});
    d.Linha({"Local: ", T(dados.local), "\\par"});
    d.Linha({"Data:  ", T(dados.data), "\\par"});
    d.Linha({"Responsável Técnico:  ", T(dados.responsavel), "\\par"});
    d.Linha({"\\pard\\sl240\\slmult1\\qj "});
    d.Linha({rtf::Tracos(), "\\par"});
    d.Linha({"\\pard\\sl240\\slmult1\\qj\\par"});
    d.Linha({"\\par"});
    d.Linha({"\\pard\\sl240\\slmult1\\qc\\par"});
    d.Linha({"\\pard\\sl240\\slmult1\\b CLASSIFICAÇÃO FINAL DO PRODUTO\\par"});
    d.Linha({"\\pard\\sl240\\slmult1\\qj\\b0 "});
}

void Fecho(rtf::Documento& d)
{
    d.Linha({"}"});
    d.Linha({});
}

} // namespace cabecalho

namespace cabecalho {

rtf::Peca Celula(const Registro& reg, int campo)
{
    const ValorCampo valor = reg.valores.at(campo);
    if (const double* v = std::get_if<double>(&valor))
        return rtf::NumeroTabela(*v);
    // Text lands here too: only a double is formatted.
    return rtf::Peca("0");
}

rtf::Peca Chave(const Registro& reg, int campo)
{
    const ValorCampo valor = reg.valores.at(campo);
    if (const QString* s = std::get_if<QString>(&valor))
        return T(*s);
    // A numeric key gives an empty cell, not its digits.
    return rtf::Peca("");
}

} // namespace cabecalho
