# Gera src/stats/tabelas_valores.h, os valores críticos das tabelas t de Student,
# qui-quadrado e Jarque-Bera do Tarvik.
#
# Uso (na raiz do repositório):
#   Rscript --vanilla tools/tabelas_estatisticas.R > src/stats/tabelas_valores.h
#
# t de Student: quantil qt(p, nu), p = 0,875 / 0,95 / 0,975 / 0,9875 / 0,995 (bilateral
# 75 % ... 99 %); a linha infinita usa qnorm. Arredondamento: nu <= 30 com quatro decimais
# abaixo de 10 e três a partir de 10; nu >= 40 com três, menos a coluna de 75 % em nu = 40
# e 60, que tem quatro. Depois vêm as células que a tabela tradicional traz diferentes.
# Qui-quadrado: qchisq(p, nu), p = 0,75 / 0,90 / 0,95 / 0,975 / 0,99; três algarismos
# significativos para nu <= 30 (duas casas abaixo de 10, uma a partir de 10) e uma casa
# para nu >= 40; depois as células diferentes.
# Jarque-Bera (Bowman e Shelton): âncoras fixas; as linhas entre múltiplos de dez até 50
# são a interpolação linear, feita em inteiros (milésimos), por isso exata.

graus <- c(1:30, 40, 60, 120, 200, 1000)
p_t <- c(0.875, 0.95, 0.975, 0.9875, 0.995)
p_q <- c(0.75, 0.90, 0.95, 0.975, 0.99)

# Valores em décimos de milésimo (inteiros), para não depender de arredondamento binário.
bruto <- function(x, casas) round(round(x, casas) * 10000)

tabela_t <- matrix(0, nrow = 36, ncol = 5)
for (i in seq_along(graus)) {
  nu <- graus[i]
  for (j in 1:5) {
    q <- qt(p_t[j], nu)
    casas <- if (nu <= 30) { if (q < 10) 4 else 3 } else { if (j == 1 && nu %in% c(40, 60)) 4 else 3 }
    tabela_t[i, j] <- bruto(q, casas)
  }
}
for (j in 1:5) tabela_t[36, j] <- bruto(qnorm(p_t[j]), 3)

linha_t <- function(nu) if (is.infinite(nu)) 36 else match(nu, graus)
excecoes_t <- list(
  list(1, 2, 6.314), list(3, 1, 1.4223), list(3, 3, 3.1825), list(15, 2, 1.753),
  list(15, 3, 2.1315), list(22, 1, 1.1816), list(24, 4, 2.391), list(27, 1, 1.1757),
  list(28, 1, 1.1748), list(Inf, 4, 2.242), list(Inf, 5, 2.577))
for (e in excecoes_t) tabela_t[linha_t(e[[1]]), e[[2]]] <- round(e[[3]] * 10000)

graus_q <- c(graus, 5000)
tabela_q <- matrix(0, nrow = 36, ncol = 5)
for (i in seq_along(graus_q)) {
  nu <- graus_q[i]
  for (j in 1:5) {
    q <- qchisq(p_q[j], nu)
    casas <- if (nu <= 30) { if (q < 10) 2 else 1 } else 1
    tabela_q[i, j] <- bruto(q, casas)
  }
}
excecoes_q <- list(
  list(24, 2, 33.1), list(60, 1, 66.98), list(120, 5, 158.95), list(200, 3, 233.99),
  list(1000, 5, 1106.96))
for (e in excecoes_q) tabela_q[match(e[[1]], graus_q), e[[2]]] <- round(e[[3]] * 10000)

# Jarque-Bera em milésimos.
ancoras_n <- c(10, 20, 30, 40, 50, 75, 100, 125, 150, 200, 250, 300, 400, 500, 800)
ancoras_90 <- c(2000, 2130, 2490, 2700, 2900, 3090, 3140, 3310, 3430, 3480, 3540, 3680, 3760, 3910, 4320)
ancoras_95 <- c(3100, 3260, 3710, 3990, 4260, 4270, 4290, 4340, 4390, 4430, 4610, 4680, 4740, 4820, 5460)
jb <- matrix(0, nrow = 61, ncol = 2)
for (n in 1:50) {
  if (n <= 10) {
    jb[n, ] <- c(2000, 3100)
  } else {
    a <- (n - 1) %/% 10 * 10
    b <- a + 10
    k <- n - a
    ia <- match(a, ancoras_n)
    ib <- match(b, ancoras_n)
    # (w(a) * (10 - k) + w(b) * k) / 10: múltiplos de um centésimo vezes k/10, exato em milésimos.
    jb[n, 1] <- (ancoras_90[ia] * (10 - k) + ancoras_90[ib] * k) / 10
    jb[n, 2] <- (ancoras_95[ia] * (10 - k) + ancoras_95[ib] * k) / 10
  }
}
for (i in 6:15) jb[45 + i, ] <- c(ancoras_90[i], ancoras_95[i])
jb[61, ] <- c(4610, 5990) # mais de 800: quantis do qui-quadrado com 2 graus
stopifnot(all(jb == round(jb)))
jb <- jb * 10

decimal <- function(b) {
  s <- sprintf("%d,%04d", b %/% 10000, b %% 10000)
  s
}
rotulo_nu <- function(i, ultimo) if (i <= 35) as.character(graus[i]) else ultimo

cat("#pragma once\n")
cat("// Gerado por tools/tabelas_estatisticas.R (quantis qt/qchisq do R arredondados e as\n")
cat("// células tradicionais); não editar à mão. Valores em décimos de milésimo (Fixo4 bruto).\n")
cat("#include <array>\n#include <cstdint>\n\n")
cat("namespace tabelas_valores {\n\n")
emitir <- function(nome, m, ultimo) {
  cat(sprintf("inline constexpr std::array<std::array<std::int64_t, %d>, %d> %s = {{\n", ncol(m), nrow(m), nome))
  for (i in 1:nrow(m)) {
    valores <- paste(sprintf("%8d", m[i, ]), collapse = ", ")
    texto <- paste(decimal(m[i, ]), collapse = " ")
    cat(sprintf("    {%s}, // %s: %s\n", valores, rotulo_nu(i, ultimo), texto))
  }
  cat("}};\n\n")
}
emitir("TStudent", tabela_t, "inf")
emitir("QuiQuadrado", tabela_q, "5000")
cat(sprintf("inline constexpr std::array<std::array<std::int64_t, 2>, 61> JarqueBera = {{\n"))
rot_jb <- c(1:50, 75, 100, 125, 150, 200, 250, 300, 400, 500, 800)
for (i in 1:61) {
  r <- if (i <= 60) as.character(rot_jb[i]) else ">800"
  cat(sprintf("    {%8d, %8d}, // %s: %s %s\n", jb[i, 1], jb[i, 2], r, decimal(jb[i, 1]), decimal(jb[i, 2])))
}
cat("}};\n\n} // namespace tabelas_valores\n")
