// Shapiro-Wilk nas análises que oferecem o Jarque-Bera: a lista longa demais para o R é
// recusada antes de chamá-lo, e a mensagem diz a saída; as outras recusas ficam como são.
// As mesmas recusas com o Shapiro-Wilk calculado pelo R ou pelo programa.
#include <gtest/gtest.h>

#include "analysis/apoio_analise.h"
#include "analysis/comum_analise.h"

using apoio_analise::ExecutorRProibido;

namespace {

TEST(ShapiroComAlternativa, ListaLongaDemaisIndicaOJarqueBera)
{
    const QString inicio = QStringLiteral("Não é possível aplicar o teste de Shapiro-Wilk à lista de discrepâncias ");
    const struct {
        const char* base;
        QVector<int> tamanhos;
        QString mensagem;
    } casos[] = {
        {BaseSwDlz,
         {5001},
         inicio + QStringLiteral("H: ela tem 5001 valores, e o R só testa listas de 3 a 5000 valores. "
                                 "Para listas maiores, use o teste de Jarque-Bera nas Opções.")},
        {BaseSwDl,
         {5001, 5001, 5001},
         inicio + QStringLiteral("E: ela tem 5001 valores, e o R só testa listas de 3 a 5000 valores. "
                                 "Para listas maiores, use o teste de Jarque-Bera nas Opções.")},
        // Curta demais: o Jarque-Bera não resolve, a mensagem fica sem a dica.
        {BaseSwDlz, {2}, inicio + QStringLiteral("H: ela tem 2 valores, e o R só testa listas de 3 a 5000 valores.")},
    };
    for (const auto& c : casos) {
        QVector<QVector<Fixo4>> listas;
        for (int n : c.tamanhos)
            listas.append(QVector<Fixo4>(n, Fixo4::De(0.5L)));
        const QStringList nomes = c.tamanhos.size() == 1
                                      ? QStringList{QStringLiteral("H")}
                                      : QStringList{QStringLiteral("E"), QStringLiteral("N"), QStringLiteral("2D")};
        for (const int motor : {MotorShapiroR, MotorShapiroPrograma}) {
            ExecutorRProibido r;
            try {
                analise::ShapiroComAlternativa(motor, r, QLatin1String(c.base), listas, nomes);
                ADD_FAILURE() << "devia recusar: " << c.mensagem.toStdString();
            } catch (const ErroR& e) {
                EXPECT_EQ(e.Numero(), 0);
                EXPECT_EQ(e.Mensagem(), c.mensagem);
            }
        }
    }
}

} // namespace
