#include "report/Urelatorio_pdf.h"

#include "core/erro.h"

QByteArray GerarRelatorioAcuraciaPdf(const EntradaRelatorioAcuracia&)
{
    throw ErroTarvik(QStringLiteral("PDF indisponível nesta compilação."));
}

QByteArray GerarRelatorioIncraPdf(const EntradaRelatorioIncra&)
{
    throw ErroTarvik(QStringLiteral("PDF indisponível nesta compilação."));
}
