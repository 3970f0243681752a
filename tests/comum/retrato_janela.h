#pragma once
// Retrato do que uma janela mostra: texto de todas as células das grades de texto, texto dos
// rótulos, e para cada controle com nome se está escondido e, se não, onde está. Dois retratos iguais
// = a mesma tela; Diferencas() nomeia o que mudou.
#include <QApplication>
#include <QLabel>
#include <QMap>
#include <QRect>
#include <QStringList>
#include <QTableWidget>
#include <QWidget>

namespace apoio {

struct RetratoJanela {
    QMap<QString, QString> textos;  // "grade[c,l]" ou rótulo -> texto
    QMap<QString, bool> escondidos; // controle -> escondido pelo próprio controle
    QMap<QString, QRect> lugares;   // controle -> geometria no pai

    // Com o layout já refeito (a barra de progresso some e devolve o lugar dos botões).
    static RetratoJanela De(QWidget* janela)
    {
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
        RetratoJanela r;
        for (const QTableWidget* g : janela->findChildren<QTableWidget*>())
            for (int l = 0; l < g->rowCount(); ++l)
                for (int c = 0; c < g->columnCount(); ++c) {
                    const QTableWidgetItem* it = g->item(l, c);
                    r.textos[QStringLiteral("%1[%2,%3]").arg(g->objectName()).arg(c).arg(l)] =
                        it ? it->text() : QString();
                }
        for (const QLabel* l : janela->findChildren<QLabel*>())
            if (!l->objectName().isEmpty())
                r.textos[l->objectName()] = l->text();
        for (const QWidget* w : janela->findChildren<QWidget*>()) {
            const QString n = w->objectName();
            if (n.isEmpty() || n.startsWith(QLatin1String("qt_")))
                continue;
            r.escondidos[n] = w->isHidden();
            if (!w->isHidden()) // escondido, o controle guarda o lugar do último layout
                r.lugares[n] = w->geometry();
        }
        return r;
    }

    // Chaves que diferem entre os dois retratos, com os dois valores.
    static QStringList Diferencas(const RetratoJanela& a, const RetratoJanela& b)
    {
        QStringList d;
        auto comparar = [&d](const auto& x, const auto& y, auto texto) {
            for (auto it = x.cbegin(); it != x.cend(); ++it)
                if (!y.contains(it.key()) || y.value(it.key()) != it.value())
                    d << it.key() + QStringLiteral(": ") + texto(it.value()) + QStringLiteral(" -> ") +
                             (y.contains(it.key()) ? texto(y.value(it.key())) : QStringLiteral("(falta)"));
            for (auto it = y.cbegin(); it != y.cend(); ++it)
                if (!x.contains(it.key()))
                    d << it.key() + QStringLiteral(": (falta) -> ") + texto(it.value());
        };
        comparar(a.textos, b.textos, [](const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); });
        comparar(a.escondidos, b.escondidos,
                 [](bool e) { return e ? QStringLiteral("escondido") : QStringLiteral("à vista"); });
        comparar(a.lugares, b.lugares, [](const QRect& g) {
            return QStringLiteral("(%1,%2 %3x%4)").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
        });
        return d;
    }
};

} // namespace apoio
