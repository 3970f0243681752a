#include "exchange/importacao.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <exception>

#include "core/erro.h"
#include "core/texto.h"
#include "data/Tabela.h"
#include "data/paradox_formato.h"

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

// A chave já está na tabela (a busca é na ordem das chaves).
bool ChaveExiste(const Tabela& t, const QString& chave)
{
    const QVector<Registro>& regs = t.Registros();
    const int k = t.EsquemaTabela().chave;
    auto texto = [k](const Registro& r) {
        const ValorCampo v = r.valores[k];
        const QString* s = std::get_if<QString>(&v);
        return s ? *s : QString();
    };
    auto it = std::lower_bound(regs.begin(), regs.end(), chave,
                               [&](const Registro& r, const QString& c) { return CompararChaves(texto(r), c) < 0; });
    return it != regs.end() && CompararChaves(texto(*it), chave) == 0;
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

QString TextoParaCampo(const QString& texto, int tamanho, bool* cortado)
{
    // A tabela guarda Windows-1252 e o NUL encerra o texto no arquivo: o que fica em
    // memória é o mesmo que volta do disco.
    QByteArray b = ParaCp1252(texto);
    b.replace('\0', QByteArray());
    if (cortado)
        *cortado = b.size() > tamanho;
    if (b.size() > tamanho)
        b.truncate(tamanho);
    return DeCp1252(b);
}

LinhaInterpretada InterpretarLinha(const CamposLinha& campos, TipoArquivo tipo, int estrutura)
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
            return Falhou(F::Separador, QStringLiteral("escolha equivocada do caractere separador de campo"));
        if (campos.total != precisa)
            return Falhou(F::Estrutura, QStringLiteral("estrutura do arquivo inadequada"));
    }

    LinhaInterpretada r;
    r.valores.reserve(precisa + 1);
    for (int pos = 0; pos < precisa; ++pos) {
        const int indice = esquema.IndiceCampo(e.destinos[pos]);
        if (pos >= campos.campos.size())
            return Falhou(F::FaltaCampo, QStringLiteral("a linha tem %1 campo(s), e a estrutura escolhida pede %2")
                                             .arg(campos.total)
                                             .arg(precisa));
        const QString& texto = campos.campos[pos];
        const DefinicaoCampo& d = esquema.campos[indice];
        if (d.tipo == TipoCampo::Texto) {
            bool cortado = false;
            const QString cabe = TextoParaCampo(texto, d.tamanho, &cortado);
            if (cortado && indice == esquema.chave) {
                // Cortada, a chave seria outra, que não está no arquivo, e duas chaves
                // distintas poderiam colidir.
                QByteArray b = ParaCp1252(texto);
                b.replace('\0', QByteArray());
                return Falhou(F::ChaveLonga, QStringLiteral("a chave '%1' tem %2 caracteres; o campo %3 aceita até %4")
                                                 .arg(TextoParaMensagem(texto))
                                                 .arg(b.size())
                                                 .arg(d.nome)
                                                 .arg(d.tamanho));
            }
            r.descricaoCortada = r.descricaoCortada || cortado;
            r.valores.append({indice, cabe});
            continue;
        }
        const auto v = tipo == TipoArquivo::Coordenadas ? LerCoordenada(texto) : LerDistancia(texto);
        if (!v) {
            QString m = MensagemConversao(TextoParaMensagem(texto));
            if (m.endsWith(QLatin1Char('.')))
                m.chop(1);
            return Falhou(F::Conversao, m);
        }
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
    const Esquema& esquema = EsquemaDoTipo(p.tipo);

    // Primeira passada, em pedaços: UTF-8 válido com texto não ASCII é lido como UTF-8;
    // o resto, 1252. Um byte inválido no fim do arquivo muda o texto de todas as linhas,
    // por isso a escolha vem antes da primeira.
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
            if (detector.Decidido())
                break;
        }
        if (!arquivo.seek(0))
            return Desfecho(T::ErroPadrao, QStringLiteral("Erro de leitura do arquivo: %1").arg(arquivo.errorString()), 0);
    }
    const Codificacao cod = detector.Resultado();

    const bool jaAberta = t.Active();
    qsizetype existentes = 0;
    try {
        t.Open();
        t.First();
        existentes = t.RecordCount();
    } catch (const ErroTarvik& e) {
        return Desfecho(T::ErroPadrao, e.Mensagem(), 0);
    }
    const qsizetype limite = p.limiteRegistros >= 0 ? p.limiteRegistros : paradox::MaximoRegistros(esquema);
    const int tamDescricao = esquema.campos[esquema.IndiceCampo(QStringLiteral("Descrição"))].tamanho;

    Resultado r = Desfecho(T::Sucesso, {}, 0);
    int contador = 0;
    int gravadas = 0; // registros desta importação já postados (das primeiras linhas)
    int cortadas = 0; // descrições cortadas entre eles
    bool pendente = false;        // o registro da linha anterior espera o próximo Append
    bool pendenteCortada = false;
    QString chavePendente;
    auto parar = [&](T tipo, int linha, QString motivo) {
        if (motivo.endsWith(QLatin1Char('.')))
            motivo.chop(1);
        QString m = MensagemImportacaoInterrompida(linha, motivo, gravadas);
        if (cortadas > 0)
            m += QLatin1Char('\n') + MensagemDescricoesCortadas(cortadas, tamDescricao);
        r = Desfecho(tipo, m, contador);
    };
    // O Append grava o registro da linha anterior (o último Append, o da última linha;
    // o novo, vazio, é descartado). Na falha, a parada é na linha daquele registro.
    auto postar = [&](bool ultimo) {
        try {
            t.Append();
        } catch (const ErroTarvik& e) {
            const int linha = ultimo ? contador : contador - 1;
            if (pendente && ChaveExiste(t, chavePendente))
                parar(T::ErroPadrao, linha, QStringLiteral("o ponto '%1' já está no projeto").arg(TextoParaMensagem(chavePendente)));
            else
                parar(T::ErroPadrao, linha, e.Mensagem());
            return false;
        }
        if (pendente) {
            ++gravadas;
            cortadas += pendenteCortada ? 1 : 0;
        }
        pendente = false;
        return true;
    };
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
                    parar(T::ErroPadrao, contador + 1,
                          QStringLiteral("erro de leitura do arquivo (%1)").arg(arquivo.errorString()));
                    parou = true;
                    break;
                }
                ++contador;
                if (estado == LeitorLinhas::Estado::LongaDemais) {
                    parar(T::Erro, contador,
                          QStringLiteral("a linha passa de %1 MB").arg(LeitorLinhas::kMaximoPadrao / (1024 * 1024)));
                    parou = true;
                    break;
                }
                const QString texto = DecodificarLinha(bytes, cod, contador == 1);
                const CamposLinha campos = DividirCampos(texto, sep, kCamposGuardados);
                const LinhaInterpretada li = InterpretarLinha(campos, p.tipo, p.estrutura);
                if (li.AntesDoAppend()) {
                    parar(T::Erro, contador, li.mensagem);
                    parou = true;
                    break;
                }
                if (!postar(false)) {
                    parou = true;
                    break;
                }
                if (existentes + gravadas >= limite) {
                    parar(T::Erro, contador,
                          QStringLiteral("a tabela de %1 comporta no máximo %2 pontos")
                              .arg(p.tipo == TipoArquivo::Coordenadas ? QStringLiteral("coordenadas")
                                                                       : QStringLiteral("distâncias"))
                              .arg(limite));
                    parou = true;
                    break;
                }
                if (li.falha != LinhaInterpretada::Falha::Nenhuma) {
                    const bool propria = li.falha == LinhaInterpretada::Falha::Estrutura ||
                                         li.falha == LinhaInterpretada::Falha::ChaveLonga;
                    parar(propria ? T::Erro : T::ErroPadrao, contador, li.mensagem);
                    parou = true;
                    break;
                }
                for (const auto& [indice, valor] : li.valores) {
                    t.SetValor(indice, valor);
                    if (indice == esquema.chave)
                        chavePendente = std::get_if<QString>(&valor) ? std::get<QString>(valor) : QString();
                }
                pendente = true;
                pendenteCortada = li.descricaoCortada;
            }
            if (!parou && postar(true)) {
                QString m = MensagemImportacaoConcluida(contador);
                if (cortadas > 0)
                    m += QLatin1Char('\n') + MensagemDescricoesCortadas(cortadas, tamDescricao);
                r = Desfecho(T::Sucesso, m, contador);
            }
        } catch (const ErroTarvik& e) {
            parar(T::ErroPadrao, contador, e.Mensagem());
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
