#!/usr/bin/env python3
"""Gera os arquivos de exemplo de examples/ (semente fixa: o resultado é sempre o mesmo).

Os arquivos seguem o formato de importação do Tarvik: texto em Windows-1252, uma linha por
ponto, sem cabeçalho, campos separados por ponto e vírgula. Nenhum texto leva aspas: na importação uma aspa abre
um trecho que só termina na aspa seguinte.
"""
import random
from pathlib import Path

PASTA = Path(__file__).resolve().parent.parent / "examples"
DESCRICOES = [
    "Cruzamento de estradas", "Canto de edificação", "Ponte sobre córrego", "Marco geodésico",
    "Esquina de quadra", "Cerca - vértice", "Poste de iluminação", "Reservatório de água",
    "Entroncamento", "Canto de muro", "Bueiro", "Porteira", "Torre de transmissão",
    "Meio-fio", "Igreja - canto", "Galpão", "Trevo rodoviário", "Campo de futebol - canto",
]


def br(valor, casas):
    return f"{valor:.{casas}f}".replace(".", ",")


def gravar(nome, linhas):
    caminho = PASTA / nome
    caminho.write_bytes(("\r\n".join(linhas) + "\r\n").encode("cp1252"))
    print(caminho)


def ortoimagem():
    # Ortoimagem 1:25 000 numa área de cerca de 10 km × 10 km (100 km²), UTM 23S.
    rnd = random.Random(25000)
    linhas = []
    for i in range(1, 41):
        e = 350000 + rnd.uniform(200, 9800)
        n = 7450000 + rnd.uniform(200, 9800)
        h = 620 + rnd.uniform(0, 180)
        de, dn, dh = rnd.gauss(0.4, 2.2), rnd.gauss(-0.3, 2.2), rnd.gauss(0.2, 1.1)
        desc = DESCRICOES[i % len(DESCRICOES)]
        linhas.append(";".join([f"P{i:02d}", desc, br(e + de, 3), br(n + dn, 3), br(h + dh, 3),
                                br(e, 3), br(n, 3), br(h, 3)]))
    gravar("ortoimagem_1-25000_40pontos.txt", linhas)


def altimetria():
    # Modelo de elevação conferido com equidistância de 5 m.
    rnd = random.Random(5)
    linhas = []
    for i in range(1, 31):
        e = 712000 + rnd.uniform(0, 6000)
        n = 8120000 + rnd.uniform(0, 6000)
        h = 1050 + rnd.uniform(0, 90)
        dh = rnd.gauss(0.1, 0.9)
        desc = "RN " + DESCRICOES[i % len(DESCRICOES)].lower()
        linhas.append(";".join([f"H{i:02d}", desc, br(e, 3), br(n, 3), br(h + dh, 3),
                                br(e, 3), br(n, 3), br(h, 3)]))
    gravar("altimetria_equidistancia-5m_30pontos.txt", linhas)


def nbr():
    # Levantamento topográfico 1:1 000 conferido por distâncias e desníveis (MED, K = 1,0).
    rnd = random.Random(13133)
    linhas = []
    for i in range(1, 26):
        d = rnd.uniform(15, 180)
        h = 740 + rnd.uniform(0, 25)
        dd, dh = rnd.gauss(0.02, 0.14), rnd.gauss(0.0, 0.12)
        linhas.append(";".join([f"D{i:02d}", f"Distância {i:02d} - lote", br(d + dd, 3), br(h + dh, 3),
                                br(d, 3), br(h, 3)]))
    gravar("nbr13133_1-1000_25distancias.txt", linhas)


def incra():
    # Vértices de um imóvel rural conferidos com GNSS de referência.
    rnd = random.Random(2019)
    linhas = []
    for i in range(1, 31):
        e = 455000 + rnd.uniform(0, 3000)
        n = 7300000 + rnd.uniform(0, 3000)
        h = 430 + rnd.uniform(0, 40)
        de, dn = rnd.gauss(0.0, 0.12), rnd.gauss(0.02, 0.12)
        linhas.append(";".join([f"V{i:03d}", f"Vértice {i:03d} - marco", br(e + de, 3), br(n + dn, 3), br(h, 3),
                                br(e, 3), br(n, 3), br(h, 3)]))
    gravar("incra_30vertices.txt", linhas)


if __name__ == "__main__":
    PASTA.mkdir(exist_ok=True)
    ortoimagem()
    altimetria()
    nbr()
    incra()
