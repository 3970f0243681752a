/*
 * Reads delimited text, one point per line, into a table of coordinates or distances. Importar
 * checks the parameters, settles the encoding for the whole file, then takes one of two paths:
 * Acrescentar posts records as lines arrive and keeps those posted before a stop, while Substituir
 * turns every line into a record in memory before it touches the table. The preview goes through
 * the same reader, splitter and InterpretarLinha as both imports, so it judges the fields of a
 * line as they do. Line numbers in messages include the skipped lines, so they match the file
 * itself.
 */
#include "exchange/importacao.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <exception>

#include "core/erro.h"
#include "core/texto.h"
#include "data/Tabela.h"
#include "data/paradox_formato.h"

namespace troca {

namespace {

// Four layouts: with or without the description, and test columns before or after the reference
// ones. They have 8 or 7 columns, and InterpretarLinha relies on 7 being the smallest when it
// tells a wrong separator from a wrong layout. The position in this list is the 'estrutura' number
// of the parameters, so reordering it changes what a given number means.
QVector<Estrutura> CriarCoordenadas()
{
    const QString id = campos::Ponto;
    const QString desc = campos::Descricao;
    const QStringList teste = {campos::EImagem, campos::NImagem, campos::HImagem};
    const QStringList ref = {campos::ECampo, campos::NCampo, campos::HCampo};
    return {
        {QStringLiteral("ID, Descrição, Xtest, Ytest, Ztest, Xref, Yref, Zref"), QStringList{id, desc} + teste + ref},
        {QStringLiteral("ID, Xtest, Ytest, Ztest, Xref, Yref, Zref"), QStringList{id} + teste + ref},
        {QStringLiteral("ID, Descrição, Xref, Yref, Zref, Xtest, Ytest, Ztest"), QStringList{id, desc} + ref + teste},
        {QStringLiteral("ID, Xref, Yref, Zref, Xtest, Ytest, Ztest"), QStringList{id} + ref + teste},
    };
}

// Same four combinations in the same order as the coordinates, so a structure number has the same
// pattern in both types. Here a line has 6 columns with the description and 5 without.
QVector<Estrutura> CriarDistancias()
{
    const QString id = campos::Id;
    const QString desc = campos::Descricao;
    const QStringList teste = {campos::DPlanta, campos::HPlanta};
    const QStringList ref = {campos::DTerreno, campos::HTerreno};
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
    // The binary search needs the records sorted by CompararChaves: lower_bound finds the first
    // key not below the wanted one, and one more comparison tells whether it is equal. A key field
    // that holds no text counts as an empty key.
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

// Both lists are built on first use and live until the program ends, so the returned reference
// stays valid. Each list must have an entry for every index below kNumEstruturas, because Validar
// checks against that constant and LerPrevia then indexes the list directly.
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
    // The size is measured after the conversion and the removal of NULs, in bytes. Windows-1252
    // uses one byte per character, so the cut cannot split one. With tamanho 4, five letters lose
    // the last and set 'cortado', while four letters and a NUL fit whole.
    if (cortado)
        *cortado = b.size() > tamanho;
    if (b.size() > tamanho)
        b.truncate(tamanho);
    return DeCp1252(b);
}

// Turns the split fields into pairs of field index and value, in the order of the structure's
// columns. The first failing column from the left decides the message. A bad structure number is
// the caller's error, not the file's, so it throws instead of returning a failure.
LinhaInterpretada InterpretarLinha(const CamposLinha& campos, TipoArquivo tipo, int estrutura)
{
    using F = LinhaInterpretada::Falha;
    const QVector<Estrutura>& lista = Estruturas(tipo);
    if (estrutura < 0 || estrutura >= lista.size())
        throw ErroTarvik(QStringLiteral("Estrutura de arquivo inválida (%1).").arg(estrutura));
    const Estrutura& e = lista[estrutura];
    const Esquema& esquema = EsquemaDoTipo(tipo);
    const int precisa = static_cast<int>(e.destinos.size());

    // Coordinates need the exact number of columns. With the first structure, which has 8, a line
    // of 1 field is blamed on the separator and a line of 7 or 9 on the structure. Distances skip
    // this check: surplus fields are ignored, and a short line fails with FaltaCampo once the loop
    // reaches the missing column, so a conversion error further left is reported first.
    if (tipo == TipoArquivo::Coordenadas) {
        if (campos.total < 7)
            return Falhou(F::Separador, QStringLiteral("escolha equivocada do caractere separador de campo"));
        if (campos.total != precisa)
            return Falhou(F::Estrutura, QStringLiteral("estrutura do arquivo inadequada"));
    }

    LinhaInterpretada r;
    // The extra place is for the empty description that may be appended after the loop.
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
            // A long description does not refuse the line: the shortened text is stored and the
            // flag lets the import count such cuts for the final message. A long key has already
            // returned above.
            r.descricaoCortada = r.descricaoCortada || cortado;
            r.valores.append({indice, cabe});
            continue;
        }
        const auto v = tipo == TipoArquivo::Coordenadas ? LerCoordenada(texto) : LerDistancia(texto);
        if (!v) {
            QString m = MensagemConversao(TextoParaMensagem(texto));
            // The text becomes the reason inside a larger message, so it goes without its final
            // period. The 'parar' lambdas do the same for reasons that come from exceptions.
            if (m.endsWith(QLatin1Char('.')))
                m.chop(1);
            return Falhou(F::Conversao, m);
        }
        r.valores.append({indice, *v});
    }
    const QString descricao = campos::Descricao;
    // A structure without the description still yields an explicit empty value for that field. It
    // must go last: LerPrevia reads valores[pos] as the value of column pos, and an earlier
    // insertion would shift the columns.
    if (!e.destinos.contains(descricao))
        r.valores.append({esquema.IndiceCampo(descricao), std::monostate{}});
    return r;
}

namespace {

using T = Recusa::Tipo;

QString ErroLeitura(const QIODevice& arquivo)
{
    return QStringLiteral("Erro de leitura do arquivo: %1").arg(arquivo.errorString());
}

// Codificação das linhas. Na automática, primeira passada em pedaços: UTF-8 válido com
// texto não ASCII é lido como UTF-8; o resto, 1252. Um byte inválido no fim do arquivo
// muda o texto de todas as linhas, por isso a escolha vem antes da primeira.
std::optional<Codificacao> EscolherCodificacao(QIODevice& arquivo, CodificacaoPedida pedida)
{
    if (pedida == CodificacaoPedida::Utf8)
        return Codificacao::Utf8;
    if (pedida == CodificacaoPedida::Cp1252)
        return Codificacao::Cp1252;
    // Reads 64 KB at a time and stops as soon as the detector has decided; otherwise the whole
    // file is read before the answer. A fixed choice by the user returned above without touching
    // the device.
    DetectorCodificacao detector;
    QByteArray pedaco;
    pedaco.resize(64 * 1024);
    for (;;) {
        const qint64 n = arquivo.read(pedaco.data(), pedaco.size());
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        detector.Alimentar(QByteArrayView(pedaco.constData(), n));
        if (detector.Decidido())
            break;
    }
    // Detection has consumed part or all of the file, so the device must be able to seek. Without
    // the return to the start, the lines already examined would be missing from the import. A
    // failed seek is reported like a read error.
    if (!arquivo.seek(0))
        return std::nullopt;
    return detector.Resultado();
}

// Pula as linhas ignoradas (o conteúdo delas não importa, nem o tamanho); devolve quantas
// foram puladas. 'erro': a leitura falhou na linha seguinte a elas.
int PularLinhas(LeitorLinhas& leitor, int n, bool& erro)
{
    QByteArray bytes;
    int puladas = 0;
    erro = false;
    // The file may end before n lines, and then the count returned is smaller than the one asked
    // for. Callers number lines from this count, not from p.ignorarLinhas. A line over the size
    // limit counts as one skipped line like the others.
    while (puladas < n) {
        const LeitorLinhas::Estado e = leitor.Proxima(bytes);
        if (e == LeitorLinhas::Estado::Fim)
            break;
        if (e == LeitorLinhas::Estado::ErroLeitura) {
            erro = true;
            break;
        }
        ++puladas;
    }
    return puladas;
}

// The message quotes the default limit because the readers here are built without one of their
// own. A reader given another limit would need that value in the text.
QString MotivoLinhaLonga()
{
    return QStringLiteral("a linha passa de %1 MB").arg(LeitorLinhas::kMaximoPadrao / (1024 * 1024));
}

QString MotivoLimite(TipoArquivo tipo, qsizetype limite)
{
    return QStringLiteral("a tabela de %1 comporta no máximo %2 pontos")
        .arg(tipo == TipoArquivo::Coordenadas ? QStringLiteral("coordenadas") : QStringLiteral("distâncias"))
        .arg(limite);
}

QString MotivoRepetida(const QString& chave, int linhaAnterior)
{
    return QStringLiteral("o ponto '%1' já apareceu na linha %2 do arquivo")
        .arg(TextoParaMensagem(chave))
        .arg(linhaAnterior);
}

// Falhas da própria importação têm a caixa dela; as de conversão, a do motor.
T TipoDaFalha(LinhaInterpretada::Falha f)
{
    using F = LinhaInterpretada::Falha;
    return (f == F::Separador || f == F::Estrutura || f == F::ChaveLonga) ? T::Erro : T::ErroPadrao;
}

// Gives an empty string when the line has no value for the key field or the value is not text.
QString TextoDaChave(const LinhaInterpretada& li, int chave)
{
    for (const auto& [indice, valor] : li.valores)
        if (indice == chave)
            if (const QString* s = std::get_if<QString>(&valor))
                return *s;
    return {};
}

// Runs before anything is read from the file. A structure number out of range leaves as an
// exception, whereas problems in the file's content come back as a refused Resultado.
void Validar(const ParametrosImportacao& p)
{
    CaractereSeparador(p.separador);
    if (p.estrutura < 0 || p.estrutura >= kNumEstruturas)
        throw ErroTarvik(QStringLiteral("Estrutura de arquivo inválida (%1).").arg(p.estrutura));
}

Resultado Acrescentar(Tabela& t, QIODevice& arquivo, const ParametrosImportacao& p, Codificacao cod)
{
    const QChar sep = CaractereSeparador(p.separador);
    const Esquema& esquema = EsquemaDoTipo(p.tipo);

    const bool jaAberta = t.Active();
    qsizetype existentes = 0;
    try {
        t.Open();
        t.First();
        existentes = t.RecordCount();
    } catch (const ErroTarvik& e) {
        return Recusado(T::ErroPadrao, e.Mensagem(), 0);
    }
    // A negative limiteRegistros means the maximum of the table format for this schema. Zero is a
    // real limit and refuses the first line.
    const qsizetype limite = p.limiteRegistros >= 0 ? p.limiteRegistros : paradox::MaximoRegistros(esquema);
    const int tamDescricao = esquema.campos[esquema.IndiceCampo(campos::Descricao)].tamanho;

    Resultado r = Sucesso({}, 0);
    int contador = 0;
    int pulou = 0;         // linhas ignoradas no início: o número da linha é o do arquivo
    int gravadas = 0;      // registros desta importação já postados (das primeiras linhas)
    int cortadas = 0;      // descrições cortadas entre eles
    bool pendente = false; // o registro da linha anterior espera o próximo Append
    bool pendenteCortada = false;
    QString chavePendente;
    // Takes the line number counted from the first data line and adds 'pulou' itself. The lambda
    // of the same name in Substituir expects the number in the file, so calls cannot be copied
    // from one to the other.
    auto parar = [&](T tipo, int linha, QString motivo) {
        if (motivo.endsWith(QLatin1Char('.')))
            motivo.chop(1);
        QString m = MensagemImportacaoInterrompida(pulou + linha, motivo, gravadas, pulou + 1);
        if (cortadas > 0)
            m += QLatin1Char('\n') + MensagemDescricoesCortadas(cortadas, tamDescricao);
        r = Recusado(tipo, m, contador);
    };
    // O Append grava o registro da linha anterior (o último Append, o da última linha;
    // o novo, vazio, é descartado). Na falha, a parada é na linha daquele registro.
    auto postar = [&](bool ultimo) {
        try {
            t.Append();
        } catch (const ErroTarvik& e) {
            const int linha = ultimo ? contador : contador - 1;
            // The duplicate is looked for after the Append has failed, just to choose a clearer
            // message than the one from the table.
            if (pendente && ChaveExiste(t, chavePendente))
                parar(T::ErroPadrao, linha,
                      QStringLiteral("o ponto '%1' já está no projeto").arg(TextoParaMensagem(chavePendente)));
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
            bool erro = false;
            pulou = PularLinhas(leitor, p.ignorarLinhas, erro);
            if (erro) {
                parar(T::ErroPadrao, 1, QStringLiteral("erro de leitura do arquivo (%1)").arg(arquivo.errorString()));
                parou = true;
            }
            while (!parou) {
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
                    parar(T::Erro, contador, MotivoLinhaLonga());
                    parou = true;
                    break;
                }
                // The last argument is true for the physical first line of the file. When lines
                // were skipped, it is false for all the data lines.
                const QString texto = DecodificarLinha(bytes, cod, pulou + contador == 1);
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
                    parar(T::Erro, contador, MotivoLimite(p.tipo, limite));
                    parou = true;
                    break;
                }
                if (li.falha != LinhaInterpretada::Falha::Nenhuma) {
                    parar(TipoDaFalha(li.falha), contador, li.mensagem);
                    parou = true;
                    break;
                }
                for (const auto& [indice, valor] : li.valores) {
                    t.SetValor(indice, valor);
                    if (indice == esquema.chave)
                        chavePendente = std::get_if<QString>(&valor) ? std::get<QString>(valor) : QString();
                }
                // Set once all the fields are in place. If SetValor throws halfway, the record is
                // not counted as pending and is dropped by Descartar.
                pendente = true;
                pendenteCortada = li.descricaoCortada;
            }
            // The last record has no following line to post it, so one more Append does it. With
            // no data lines nothing is pending, and the import succeeds with a count of zero.
            if (!parou && postar(true)) {
                QString m = MensagemImportacaoConcluida(contador);
                if (cortadas > 0)
                    m += QLatin1Char('\n') + MensagemDescricoesCortadas(cortadas, tamDescricao);
                r = Sucesso(m, contador);
            }
        } catch (const ErroTarvik& e) {
            parar(T::ErroPadrao, contador, e.Mensagem());
        } catch (const std::exception& e) {
            r = Recusado(T::ErroPadrao,
                         QStringLiteral("Erro inesperado na importação: %1").arg(QString::fromLocal8Bit(e.what())),
                         contador);
        }
        // Runs on success too, where it drops the blank record opened by the last Append. It stays
        // inside the scope of 'lote', so no unfinished record remains when the batch ends.
        Descartar(t);
    } catch (const ErroTarvik& e) {
        // A gravação do lote falhou.
        r = Recusado(T::ErroPadrao, e.Mensagem(), contador);
    }
    // A table that was open before the import stays open; one opened here is closed.
    if (!jaAberta)
        FecharTabela(t, r);
    return r;
}

// Registros novos postados um a um (uma gravação em disco, a do lote).
void PostarTodos(Tabela& t, const QVector<ValoresRegistro>& registros)
{
    // The position of a value is its field index, so each record must hold its values in schema
    // order. Post is called for each one, unlike Acrescentar, which leaves the posting to the next
    // Append.
    for (const ValoresRegistro& valores : registros) {
        t.Append();
        int i = 0;
        for (const ValorCampo& v : valores)
            t.SetValor(i++, v);
        t.Post();
    }
}

// Any refused line returns before the table is opened, so the old points are untouched and the
// message reports 0 records written. With no data lines, 'novos' is empty and the table ends up
// empty.
Resultado Substituir(Tabela& t, QIODevice& arquivo, const ParametrosImportacao& p, Codificacao cod)
{
    const QChar sep = CaractereSeparador(p.separador);
    const Esquema& esquema = EsquemaDoTipo(p.tipo);
    const qsizetype limite = p.limiteRegistros >= 0 ? p.limiteRegistros : paradox::MaximoRegistros(esquema);
    const int tamDescricao = esquema.campos[esquema.IndiceCampo(campos::Descricao)].tamanho;

    // Primeiro todas as linhas viram registros em memória (no máximo o que a tabela
    // comporta); a tabela só muda se todas passarem.
    QVector<ValoresRegistro> novos;
    QHash<QByteArray, int> linhaDaChave;
    int contador = 0;
    int pulou = 0;
    int cortadas = 0;
    auto parar = [&](T tipo, int linha, QString motivo) {
        if (motivo.endsWith(QLatin1Char('.')))
            motivo.chop(1);
        return Recusado(tipo, MensagemImportacaoInterrompida(linha, motivo, 0, pulou + 1), contador);
    };
    try {
        LeitorLinhas leitor(arquivo);
        bool erro = false;
        pulou = PularLinhas(leitor, p.ignorarLinhas, erro);
        if (erro)
            return parar(T::ErroPadrao, pulou + 1,
                         QStringLiteral("erro de leitura do arquivo (%1)").arg(arquivo.errorString()));
        QByteArray bytes;
        for (;;) {
            const LeitorLinhas::Estado estado = leitor.Proxima(bytes);
            if (estado == LeitorLinhas::Estado::Fim)
                break;
            if (estado == LeitorLinhas::Estado::ErroLeitura)
                return parar(T::ErroPadrao, pulou + contador + 1,
                             QStringLiteral("erro de leitura do arquivo (%1)").arg(arquivo.errorString()));
            ++contador;
            const int linha = pulou + contador;
            if (estado == LeitorLinhas::Estado::LongaDemais)
                return parar(T::Erro, linha, MotivoLinhaLonga());
            const QString texto = DecodificarLinha(bytes, cod, linha == 1);
            const CamposLinha campos = DividirCampos(texto, sep, kCamposGuardados);
            const LinhaInterpretada li = InterpretarLinha(campos, p.tipo, p.estrutura);
            if (li.AntesDoAppend())
                return parar(T::Erro, linha, li.mensagem);
            // Only the new records count here, since the old ones will be deleted. With a limit of
            // 100, the line that would give record 101 is refused.
            if (novos.size() >= limite)
                return parar(T::Erro, linha, MotivoLimite(p.tipo, limite));
            if (li.falha != LinhaInterpretada::Falha::Nenhuma)
                return parar(TipoDaFalha(li.falha), linha, li.mensagem);
            // Repeated keys are found here, while the line number is at hand, and not when the
            // table refuses them. The comparison is on the exact 1252 bytes, the form the table
            // stores, and the map keeps the line where the key first appeared for the message.
            const QString chave = TextoDaChave(li, esquema.chave);
            const QByteArray bytesChave = ParaCp1252(chave);
            if (const auto it = linhaDaChave.constFind(bytesChave); it != linhaDaChave.constEnd())
                return parar(T::ErroPadrao, linha, MotivoRepetida(chave, *it));
            linhaDaChave.insert(bytesChave, linha);
            ValoresRegistro valores;
            // Sized to the whole schema so that PostarTodos can match position to field index;
            // fields that the structure does not fill keep their default value.
            valores.resize(esquema.campos.size());
            for (const auto& [indice, valor] : li.valores)
                valores.Definir(indice, valor);
            novos.append(std::move(valores));
            cortadas += li.descricaoCortada ? 1 : 0;
        }
    } catch (const ErroTarvik& e) {
        return parar(T::ErroPadrao, pulou + contador, e.Mensagem());
    } catch (const std::exception& e) {
        return Recusado(T::ErroPadrao,
                        QStringLiteral("Erro inesperado na importação: %1").arg(QString::fromLocal8Bit(e.what())),
                        contador);
    }

    // Noted before Open, since afterwards there would be no way to tell whether the table must be
    // closed at the end.
    const bool jaAberta = t.Active();
    try {
        t.Open();
    } catch (const ErroTarvik& e) {
        return Recusado(T::ErroPadrao, e.Mensagem(), contador);
    }
    QString m = MensagemImportacaoConcluida(contador);
    if (cortadas > 0)
        m += QLatin1Char('\n') + MensagemDescricoesCortadas(cortadas, tamDescricao);
    Resultado r = Sucesso(m, contador);
    try {
        Tabela::Lote lote(t);
        // The copy must be taken before ApagarTodos: it is the only source 'restaurar' has for
        // putting the old points back.
        const QVector<ValoresRegistro> antigos = [&t] {
            QVector<ValoresRegistro> v;
            for (const Registro& reg : t.Registros())
                v.append(reg.valores);
            return v;
        }();
        // Numa falha, os pontos antigos voltam: uma substituição parada não apaga nada.
        auto restaurar = [&](const QString& mensagem) {
            // The result is set first, so the message is that of the original failure. The
            // half-filled record is then cancelled, before the table is emptied of the new points
            // already posted and the old ones are posted again.
            r = Recusado(T::ErroPadrao, mensagem, contador);
            Descartar(t);
            try {
                t.ApagarTodos();
                PostarTodos(t, antigos);
            } catch (...) {
            }
        };
        try {
            t.ApagarTodos();
            PostarTodos(t, novos);
        } catch (const ErroTarvik& e) {
            restaurar(e.Mensagem());
        } catch (const std::exception& e) {
            restaurar(QStringLiteral("Erro inesperado na importação: %1").arg(QString::fromLocal8Bit(e.what())));
        }
    } catch (const ErroTarvik& e) {
        // A gravação do lote falhou.
        r = Recusado(T::ErroPadrao, e.Mensagem(), contador);
    }
    if (!jaAberta)
        FecharTabela(t, r);
    return r;
}

} // namespace

QStringList ItensCodificacoes()
{
    return {QStringLiteral("Automático"), QStringLiteral("UTF-8"), QStringLiteral("Windows-1252")};
}

// Case and surrounding spaces do not matter: ' CP1252 ' gives Cp1252. The automatic choice is
// named 'auto' here, and the label 'Automático' of the list is not accepted. An unknown name gives
// nullopt, leaving the caller to decide.
std::optional<CodificacaoPedida> CodificacaoPorNome(const QString& nome)
{
    const QString n = nome.trimmed().toLower();
    if (n == QLatin1String("auto"))
        return CodificacaoPedida::Automatica;
    if (n == QLatin1String("utf-8") || n == QLatin1String("utf8"))
        return CodificacaoPedida::Utf8;
    if (n == QLatin1String("windows-1252") || n == QLatin1String("cp1252"))
        return CodificacaoPedida::Cp1252;
    return std::nullopt;
}

// The device must already be open for reading and, for automatic encoding, able to seek. Invalid
// parameters throw; a file that cannot be read during detection is refused before the table is
// touched.
Resultado Importar(Tabela& t, QIODevice& arquivo, const ParametrosImportacao& p)
{
    Validar(p);
    const std::optional<Codificacao> cod = EscolherCodificacao(arquivo, p.codificacao);
    if (!cod)
        return Recusado(T::ErroPadrao, ErroLeitura(arquivo), 0);
    return p.substituir ? Substituir(t, arquivo, p, *cod) : Acrescentar(t, arquivo, p, *cod);
}

// Unlike the imports, it does not stop at a bad line: the line is listed with its reason and
// reading goes on, up to 'maximo' lines. The table is not consulted, so keys already in the
// project and the record limit do not show up here. A read error keeps the lines gathered so far.
Previa LerPrevia(QIODevice& arquivo, const ParametrosImportacao& p, int maximo)
{
    Validar(p);
    Previa pr;
    const Estrutura& e = Estruturas(p.tipo)[p.estrutura];
    pr.destinos = e.destinos;
    const std::optional<Codificacao> cod = EscolherCodificacao(arquivo, p.codificacao);
    if (!cod) {
        pr.erro = ErroLeitura(arquivo);
        return pr;
    }
    const QChar sep = CaractereSeparador(p.separador);
    const int chave = EsquemaDoTipo(p.tipo).chave;
    const int precisa = static_cast<int>(e.destinos.size());
    LeitorLinhas leitor(arquivo);
    bool erroPulando = false;
    const int pulou = PularLinhas(leitor, p.ignorarLinhas, erroPulando);
    if (erroPulando) {
        pr.erro = ErroLeitura(arquivo);
        return pr;
    }
    QHash<QByteArray, int> linhaDaChave;
    QByteArray bytes;
    int n = 0;
    while (pr.linhas.size() < maximo) {
        const LeitorLinhas::Estado estado = leitor.Proxima(bytes);
        if (estado == LeitorLinhas::Estado::Fim)
            break;
        if (estado == LeitorLinhas::Estado::ErroLeitura) {
            pr.erro = ErroLeitura(arquivo);
            break;
        }
        LinhaPrevia lp;
        lp.linha = pulou + ++n;
        if (estado == LeitorLinhas::Estado::LongaDemais) {
            lp.motivo = MotivoLinhaLonga();
            pr.linhas.append(lp);
            continue;
        }
        const CamposLinha campos = DividirCampos(DecodificarLinha(bytes, *cod, lp.linha == 1), sep, kCamposGuardados);
        const LinhaInterpretada li = InterpretarLinha(campos, p.tipo, p.estrutura);
        if (li.falha == LinhaInterpretada::Falha::Nenhuma) {
            // Stops at 'precisa' because valores may have one more item, the empty description
            // added by InterpretarLinha, which has no column in the preview.
            for (int pos = 0; pos < precisa; ++pos)
                lp.valores << TextoDoValor(li.valores[pos].second);
            const QString ch = TextoDaChave(li, chave);
            const QByteArray b = ParaCp1252(ch);
            if (const auto it = linhaDaChave.constFind(b); it != linhaDaChave.constEnd())
                lp.motivo = MotivoRepetida(ch, *it);
            else
                linhaDaChave.insert(b, lp.linha);
        } else {
            // A linha recusada mostra o texto lido, encurtado.
            for (int pos = 0; pos < precisa && pos < campos.campos.size(); ++pos)
                lp.valores << TextoParaMensagem(campos.campos[pos]);
            lp.motivo = li.mensagem;
        }
        pr.linhas.append(lp);
    }
    return pr;
}

// When the file cannot be opened, the parameters are still checked and the destinations filled in,
// so the caller gets the columns together with the error.
Previa LerPreviaArquivo(const QString& caminho, const ParametrosImportacao& p, int maximo)
{
    QFile f(caminho);
    if (caminho.isEmpty() || !QFileInfo(caminho).isFile() || !f.open(QIODevice::ReadOnly)) {
        Previa pr;
        Validar(p);
        pr.destinos = Estruturas(p.tipo)[p.estrutura].destinos;
        pr.erro = MensagemArquivoNaoExiste();
        return pr;
    }
    return LerPrevia(f, p, maximo);
}

// Leaves the table as it was found: an open one is just counted, a closed one is opened for the
// count and closed again. An error from Open goes on to the caller.
qsizetype PontosNaTabela(Tabela& t)
{
    if (t.Active())
        return t.RecordCount();
    t.Open();
    const qsizetype n = t.RecordCount();
    t.Close();
    return n;
}

Resultado ImportarArquivo(Tabela& t, const QString& caminho, const ParametrosImportacao& p)
{
    QFile f(caminho);
    // Só arquivo comum: um dispositivo ou um pipe seria lido (ou esperado) para sempre.
    if (caminho.isEmpty() || !QFileInfo(caminho).isFile() || !f.open(QIODevice::ReadOnly))
        return Recusado(Recusa::Tipo::Erro, MensagemArquivoNaoExiste(), 0);
    return Importar(t, f, p);
}

} // namespace troca
