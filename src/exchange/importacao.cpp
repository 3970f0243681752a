#include "exchange/importacao.h"

#include <QFile>
#include <QFileInfo>
#include <exception>

#include "core/erro.h"
#include "core/texto.h"
#include "data/Tabela.h"

namespace troca {

namespace {

QVector<Estrutura> CriarCoordenadas()
{
    const QString id = QStringLiteral("Ponto");
    const QString desc = QStringLiteral("Descrição");
    const QStringList teste = {QStringLiteral("E_Imagem"), QStringLiteral("N_Imagem"), QStringLiteral("H_Imagem")};
    const QStringList ref = {QStringLiteral("E_Campo"), QStringLiteral("N_Campo"), QStringLiteral("H_Campo")};
    return {
        {QStringLiteral("ID, Descrição, Xtest, Ytest, Ztest, Xref, Yref, Zref"), QStringList{id, desc} + teste + ref},
        {QStringLiteral("ID, Xtest, Ytest, Ztest, Xref, Yref, Zref"), QStringList{id} + teste + ref},
        {QStringLiteral("ID, Descrição, Xref, Yref, Zref, Xtest, Ytest, Ztest"), QStringList{id, desc} + ref + teste},
        {QStringLiteral("ID, Xref, Yref, Zref, Xtest, Ytest, Ztest"), QStringList{id} + ref + teste},
    };
}

QVector<Estrutura> CriarDistancias()
{
    const QString id = QStringLiteral("ID");
    const QString desc = QStringLiteral("Descrição");
    const QStringList teste = {QStringLiteral("D_planta"), QStringLiteral("H_planta")};
    const QStringList ref = {QStringLiteral("D_terreno"), QStringLiteral("H_terreno")};
    return {
        {QStringLiteral("ID, Descrição, Dtest, Htest, Dref, Href"), QStringList{id, desc} + teste + ref},
        {QStringLiteral("ID, Dtest, Htest, Dref, Href"), QStringList{id} + teste + ref},
        {QStringLiteral("ID, Descrição, Dref, Href, Dtest, Htest"), QStringList{id, desc} + ref + teste},
        {QStringLiteral("ID, Dref, Href, Dtest, Htest"), QStringList{id} + ref + teste},
    };
}

LinhaInterpretada Falhou(LinhaInterpretada::Falha f, const QString& m)
{
    LinhaInterpretada r;
    r.falha = f;
    r.mensagem = m;
    return r;
}

// Numa parada, o registro em andamento não é gravado.
void Descartar(Tabela& t)
{
    if (t.Active())
        t.Cancel();
}

} // namespace

const QVector<Estrutura>& Estruturas(TipoArquivo tipo)
{
    static const QVector<Estrutura> coordenadas = CriarCoordenadas();
    static const QVector<Estrutura> distancias = CriarDistancias();
    return tipo == TipoArquivo::Coordenadas ? coordenadas : distancias;
}

QStringList ItensEstruturas(TipoArquivo tipo)
{
    QStringList l;
    for (const Estrutura& e : Estruturas(tipo))
        l << e.item;
    return l;
}

QString TextoParaCampo(const QString& texto, int tamanho)
{
    // A tabela guarda Windows-1252 e o NUL encerra o texto no arquivo: o que fica em
    // memória é o mesmo que volta do disco.
    QByteArray b = ParaCp1252(texto);
    b.replace('\0', QByteArray());
    if (b.size() > tamanho)
        b.truncate(tamanho);
    return DeCp1252(b);
}

LinhaInterpretada InterpretarLinha(const CamposLinha& campos, TipoArquivo tipo, int estrutura, int numeroLinha)
{
    using F = LinhaInterpretada::Falha;
    const QVector<Estrutura>& lista = Estruturas(tipo);
    if (estrutura < 0 || estrutura >= lista.size())
        throw ErroTarvik(QStringLiteral("Estrutura de arquivo inválida (%1).").arg(estrutura));
    const Estrutura& e = lista[estrutura];
    const Esquema& esquema = EsquemaDoTipo(tipo);
    const int precisa = static_cast<int>(e.destinos.size());

    if (tipo == TipoArquivo::Coordenadas) {
        if (campos.total < 7)
            return Falhou(F::Separador, MensagemSeparadorErrado());
        if (campos.total != precisa)
            return Falhou(F::Estrutura, MensagemEstruturaInadequada());
    }

    LinhaInterpretada r;
    r.valores.reserve(precisa + 1);
    for (int pos = 0; pos < precisa; ++pos) {
        const int indice = esquema.IndiceCampo(e.destinos[pos]);
        if (pos >= campos.campos.size())
            return Falhou(F::FaltaCampo,
                          QStringLiteral("Erro na leitura do arquivo:\nA linha %1 tem %2 campo(s), e a estrutura "
                                         "escolhida pede %3.")
                              .arg(numeroLinha)
                              .arg(campos.total)
                              .arg(precisa));
        const QString& texto = campos.campos[pos];
        const DefinicaoCampo& d = esquema.campos[indice];
        if (d.tipo == TipoCampo::Texto) {
            r.valores.append({indice, TextoParaCampo(texto, d.tamanho)});
            continue;
        }
        const auto v = tipo == TipoArquivo::Coordenadas ? LerCoordenada(texto) : LerDistancia(texto);
        if (!v)
            return Falhou(F::Conversao, MensagemConversao(TextoParaMensagem(texto)));
        r.valores.append({indice, *v});
    }
    const QString descricao = QStringLiteral("Descrição");
    if (!e.destinos.contains(descricao))
        r.valores.append({esquema.IndiceCampo(descricao), std::monostate{}});
    return r;
}

Resultado Importar(Tabela& t, QIODevice& arquivo, const ParametrosImportacao& p)
{
    using T = Resultado::Tipo;
    const QChar sep = CaractereSeparador(p.separador);
    if (p.estrutura < 0 || p.estrutura >= kNumEstruturas)
        throw ErroTarvik(QStringLiteral("Estrutura de arquivo inválida (%1).").arg(p.estrutura));

    // Primeira passada: UTF-8 válido com texto não ASCII é lido como UTF-8; o resto, 1252.
    DetectorCodificacao detector;
    {
        QByteArray pedaco;
        pedaco.resize(64 * 1024);
        for (;;) {
            const qint64 n = arquivo.read(pedaco.data(), pedaco.size());
            if (n < 0)
                return Desfecho(T::ErroPadrao, QStringLiteral("Erro de leitura do arquivo: %1").arg(arquivo.errorString()), 0);
            if (n == 0)
                break;
            detector.Alimentar(QByteArrayView(pedaco.constData(), n));
        }
        if (!arquivo.seek(0))
            return Desfecho(T::ErroPadrao, QStringLiteral("Erro de leitura do arquivo: %1").arg(arquivo.errorString()), 0);
    }
    const Codificacao cod = detector.Resultado();

    const bool jaAberta = t.Active();
    try {
        t.Open();
        t.First();
    } catch (const ErroTarvik& e) {
        return Desfecho(T::ErroPadrao, e.Mensagem(), 0);
    }

    Resultado r = Desfecho(T::Sucesso, {}, 0);
    int contador = 0;
    try {
        Tabela::Lote lote(t);
        try {
            LeitorLinhas leitor(arquivo);
            QByteArray bytes;
            bool parou = false;
            for (;;) {
                const LeitorLinhas::Estado estado = leitor.Proxima(bytes);
                if (estado == LeitorLinhas::Estado::Fim)
                    break;
                if (estado == LeitorLinhas::Estado::ErroLeitura) {
                    r = Desfecho(T::ErroPadrao, QStringLiteral("Erro de leitura do arquivo: %1").arg(arquivo.errorString()),
                                 contador);
                    parou = true;
                    break;
                }
                ++contador;
                if (estado == LeitorLinhas::Estado::LongaDemais) {
                    r = Desfecho(T::Erro,
                                 QStringLiteral("Erro na leitura do arquivo:\nA linha %1 passa de %2 MB.")
                                     .arg(contador)
                                     .arg(LeitorLinhas::kMaximoPadrao / (1024 * 1024)),
                                 contador);
                    parou = true;
                    break;
                }
                const QString texto = DecodificarLinha(bytes, cod, contador == 1);
                const CamposLinha campos = DividirCampos(texto, sep, kCamposGuardados);
                const LinhaInterpretada li = InterpretarLinha(campos, p.tipo, p.estrutura, contador);
                if (li.AntesDoAppend()) {
                    r = Desfecho(T::Erro, li.mensagem, contador);
                    parou = true;
                    break;
                }
                // O Append grava o registro da linha anterior.
                t.Append();
                if (li.falha != LinhaInterpretada::Falha::Nenhuma) {
                    r = Desfecho(li.falha == LinhaInterpretada::Falha::Estrutura ? T::Erro : T::ErroPadrao, li.mensagem,
                                 contador);
                    parou = true;
                    break;
                }
                for (const auto& [indice, valor] : li.valores)
                    t.SetValor(indice, valor);
            }
            if (!parou) {
                t.Append(); // grava o último registro; o novo, vazio, é descartado
                r = Desfecho(T::Sucesso, MensagemImportacaoConcluida(contador), contador);
            }
        } catch (const ErroTarvik& e) {
            r = Desfecho(T::ErroPadrao, e.Mensagem(), contador);
        } catch (const std::exception& e) {
            r = Desfecho(T::ErroPadrao, QStringLiteral("Erro inesperado na importação: %1").arg(QString::fromLocal8Bit(e.what())),
                         contador);
        }
        Descartar(t);
    } catch (const ErroTarvik& e) {
        // A gravação do lote falhou.
        r = Desfecho(T::ErroPadrao, e.Mensagem(), contador);
    }
    if (!jaAberta)
        FecharTabela(t, r);
    return r;
}

Resultado ImportarArquivo(Tabela& t, const QString& caminho, const ParametrosImportacao& p)
{
    QFile f(caminho);
    // Só arquivo comum: um dispositivo ou um pipe seria lido (ou esperado) para sempre.
    if (caminho.isEmpty() || !QFileInfo(caminho).isFile() || !f.open(QIODevice::ReadOnly))
        return Desfecho(Resultado::Tipo::Erro, MensagemArquivoNaoExiste(), 0);
    return Importar(t, f, p);
}

} // namespace troca
