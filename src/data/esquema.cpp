#include "data/esquema.h"

int Esquema::IndiceCampo(const QString& nome) const
{
    for (int i = 0; i < campos.size(); ++i)
        if (campos[i].nome == nome)
            return i;
    return -1;
}

const Esquema& EsquemaDados()
{
    static const Esquema e = [] {
        Esquema s;
        s.nomeTabela = QStringLiteral("tbDados");
        s.arquivo = QStringLiteral("dadospec.DB");
        s.arquivoIndice = QStringLiteral("dadospec.PX");
        s.nomeIndice = QStringLiteral("tbDadosIndex1");
        const auto T = TipoCampo::Texto;
        const auto N = TipoCampo::Numero;
        const auto L = TipoCampo::Logico;
        s.campos = {
            {QStringLiteral("Ponto"), T, 10},     {QStringLiteral("Descrição"), T, 50},
            {QStringLiteral("E_Imagem"), N, 0},   {QStringLiteral("N_Imagem"), N, 0},
            {QStringLiteral("H_Imagem"), N, 0},   {QStringLiteral("E_Campo"), N, 0},
            {QStringLiteral("N_Campo"), N, 0},    {QStringLiteral("H_Campo"), N, 0},
            {QStringLiteral("Residuo_E"), N, 0},  {QStringLiteral("Residuo_N"), N, 0},
            {QStringLiteral("Residuo_H"), N, 0},  {QStringLiteral("Residuo_Abs"), N, 0},
            {QStringLiteral("Exclusão"), L, 0},   {QStringLiteral("Azimute"), N, 0},
            {QStringLiteral("Exc_alt"), L, 0},    {QStringLiteral("Grosseiro"), L, 0},
            {QStringLiteral("A1"), N, 0},         {QStringLiteral("A2"), N, 0},
            {QStringLiteral("A3"), L, 0},         {QStringLiteral("A4"), T, 5},
        };
        return s;
    }();
    return e;
}

const Esquema& EsquemaNbr()
{
    static const Esquema e = [] {
        Esquema s;
        s.nomeTabela = QStringLiteral("tbNbr");
        s.arquivo = QStringLiteral("dadosnbr.DB");
        s.arquivoIndice = QStringLiteral("dadosnbr.PX");
        s.nomeIndice = QStringLiteral("tbNbrIndex1");
        const auto T = TipoCampo::Texto;
        const auto N = TipoCampo::Numero;
        const auto L = TipoCampo::Logico;
        s.campos = {
            {QStringLiteral("ID"), T, 10},        {QStringLiteral("Descrição"), T, 50},
            {QStringLiteral("D_planta"), N, 0},   {QStringLiteral("D_terreno"), N, 0},
            {QStringLiteral("Di"), N, 0},         {QStringLiteral("H_planta"), N, 0},
            {QStringLiteral("H_terreno"), N, 0},  {QStringLiteral("Hi"), N, 0},
            {QStringLiteral("Azimute"), N, 0},    {QStringLiteral("Exclusao"), L, 0},
            {QStringLiteral("Exc_alt"), L, 0},    {QStringLiteral("Grosseiro"), L, 0},
            {QStringLiteral("N1"), N, 0},         {QStringLiteral("N2"), N, 0},
            {QStringLiteral("N3"), N, 0},         {QStringLiteral("N4"), N, 0},
            {QStringLiteral("N5"), N, 0},         {QStringLiteral("N6"), N, 0},
            {QStringLiteral("N7"), L, 0},         {QStringLiteral("N8"), T, 5},
        };
        return s;
    }();
    return e;
}
