/*
 * Converts a project's coordinate system to the text shown for it and back, and merges the typed
 * fields into the project metadata. LerSistemaDigitado accepts what TextoSistemaCoordenadas
 * writes, so both depend on the same "name (EPSG:n)" format. The system it returns is the one
 * MetadadosDoRelatorio takes, where a code of 0 keeps the project's own.
 */
#include "report/metadados_relatorio.h"

#include <QRegularExpression>

#include "core/erro.h"
#include "sig/src_coordenadas.h"

QString TextoSistemaCoordenadas(int epsg, const QString& nome)
{
    if (epsg <= 0)
        return {};
    QString n = nome.trimmed();
    // O catálogo dá os nomes em inglês ("UTM zone 23S"); o relatório é em português.
    n.replace(QStringLiteral("UTM zone"), QStringLiteral("UTM zona"));
    const QString codigo = QStringLiteral("EPSG:%1").arg(epsg);
    return n.isEmpty() ? codigo : QStringLiteral("%1 (%2)").arg(n, codigo);
}

QString TextoSistemaCoordenadas(const MetadadosProjeto& m) { return TextoSistemaCoordenadas(m.epsg, m.nomeSrc); }

SistemaDoRelatorio LerSistemaDigitado(const QString& texto, const MetadadosProjeto& projeto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    // Compared before any parsing, so an unchanged box returns the stored code and name without
    // the lookup and the degrees check below.
    if (projeto.TemSrc() && t == TextoSistemaCoordenadas(projeto))
        return {projeto.epsg, projeto.nomeSrc};
    std::optional<int> codigo = sig::LerCodigoEpsg(t);
    if (!codigo) {
        // The $ ties the code to the end of the text: "SIRGAS 2000 / UTM zona 23S (EPSG:31983)"
        // captures 31983. At most nine digits are taken, which keeps toInt within a 32-bit int.
        static const QRegularExpression fim(QStringLiteral("\\(\\s*EPSG:\\s*([0-9]{1,9})\\s*\\)$"),
                                            QRegularExpression::CaseInsensitiveOption);
        const auto m = fim.match(t);
        if (m.hasMatch())
            codigo = m.captured(1).toInt();
    }
    if (!codigo)
        throw ErroTarvik(QStringLiteral("Informe o sistema de coordenadas pelo código EPSG, por exemplo EPSG:31983."));
    const sig::SistemaCoordenadas s = sig::SistemaDoEpsg(*codigo);
    if (s.geografico)
        throw ErroTarvik(sig::MensagemSistemaEmGrausSemDados(s.epsg));
    return {s.epsg, s.nome};
}

MetadadosProjeto MetadadosDoRelatorio(const MetadadosProjeto& projeto, const DadosProduto& dados,
                                      const SistemaDoRelatorio& sistema)
{
    MetadadosProjeto m = projeto;
    m.produto = dados.produto;
    m.local = dados.local;
    m.responsavel = dados.responsavel;
    m.registro = dados.registro;
    if (sistema.epsg > 0) {
        m.epsg = sistema.epsg;
        m.nomeSrc = sistema.nome;
    }
    return m;
}
