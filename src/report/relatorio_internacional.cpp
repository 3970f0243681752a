/*
 * Writes the international standards section from the same labels and grids that TelaInternacional
 * prepares for the window. EscreverSecaoInternacional unpacks the stored result and passes it to
 * SecaoInternacional, which writes the summary labels and then one table per page.
 */
#include "report/relatorio_internacional.h"

using rtf::Documento;
using rtf::T;

void SecaoInternacional(Documento& d, const ResultadoInternacional& r)
{
    const Tela t = TelaInternacional(r);
    d.Linha({"\\par"});
    d.Linha({rtf::Tracos(), "\\par"});
    d.Linha({"\\pard\\sl240\\slmult1\\qj\\b PADRÕES INTERNACIONAIS (ASPRS / NSSDA / ISO 19157)\\b0\\par"});
    d.Linha({"\\par"});
    d.Linha({"\\b ", T(t.rotulos.value(RotuloInternacionalAcuracia)), "\\b0\\par"});
    // A label absent from the map gives an empty QString, so its line comes out blank.
    for (const QString& nome : {RotuloInternacionalNssda, RotuloInternacionalCeLe, RotuloInternacionalTendencia})
        d.Linha({T(t.rotulos.value(nome)), "\\par"});
    // Uma tabela por página da janela (o resumo já foi escrito acima).
    for (const PaginaInternacional& p : PaginasInternacional()) {
        if (p.grade == QLatin1String("GradeResumo"))
            continue;
        d.Linha({rtf::Pontos(), "\\par"});
        d.Linha({"\\pard\\sl240\\slmult1\\qj ", T(p.titulo.toUpper()), "\\par"});
        const QVector<QStringList> linhas = t.grades.value(p.grade);
        d.InicioTabela();
        for (const QStringList& l : linhas) {
            // The \tab commands are added outside Escapar, which receives the cell text alone.
            // Cells A and B give "\tab A \tab B ", while an empty row writes just the paragraph
            // mark.
            QByteArray linha;
            for (const QString& c : l)
                linha += "\\tab " + rtf::Escapar(c) + ' ';
            d.Linha({l.isEmpty() ? rtf::Peca("") : rtf::Peca(linha), "\\par"});
        }
        d.FimTabela();
        const QString nota = t.rotulos.value(p.nota);
        if (!nota.isEmpty())
            d.Linha({"\\i ", T(nota), "\\i0\\par"});
    }
    d.Linha({"\\pard\\sl240\\slmult1\\qj ", rtf::Tracos(), "\\par"});
}

void EscreverSecaoInternacional(Documento& d, const EntradaRelatorioAcuracia&, const std::any& resultado)
{
    // The pointer form of any_cast returns null for an empty value or another type, where the
    // reference form would throw.
    const auto* r = std::any_cast<ResultadoInternacional>(&resultado);
    if (r && r->executado)
        SecaoInternacional(d, *r);
}
