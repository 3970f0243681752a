#pragma once
// Desenho de uma figura (analysis/figuras.h) com QPainter em qualquer dispositivo: imagem,
// SVG, PDF, a janela ou a impressora. Um só desenho para a tela e para o arquivo.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

#include "analysis/figuras.h"

class QPainter;

namespace figuras {

// Desenha a figura já preparada (Preparar) para 'tamanho' pixels a partir de (0, 0).
void DesenharFigura(QPainter& p, const Figura& preparada, QSizeF tamanho);

// Prepara e desenha numa imagem de fundo branco.
QImage DesenharImagem(const Figura& f, QSize tamanho);

enum class FormatoFigura { Png, Jpeg, Svg, Pdf };
// Pela extensão (.png .jpg .jpeg .svg .pdf, sem diferença de maiúsculas); nada se desconhecida.
std::optional<FormatoFigura> FormatoPorExtensao(const QString& caminho);
QString NomeFormato(FormatoFigura f); // "PNG", "JPEG", "SVG", "PDF"
// Filtro do diálogo de salvar, com as extensões aceitas.
QString FiltroFormatos();

// Os bytes do arquivo da figura no formato dado ('tamanho' em pixels; no PDF, a 96 por polegada).
QByteArray BytesFigura(const Figura& f, FormatoFigura formato, QSize tamanho);

// Grava a figura no formato da extensão, de uma vez (gravação atômica), recusando os arquivos
// de dados do projeto. ErroTarvik com o nome do arquivo se o formato é desconhecido ou a
// gravação falha.
void GravarFigura(const Figura& f, const QString& caminho, QSize tamanho);

// Índice do ponto (DadosFigura::pontos) da marca ou da origem de seta mais próxima de 'pixel'
// na figura preparada, até 'raio' pixels; -1 se nenhuma. 'painel' recebe o painel (ou -1).
int PontoNoPixel(const Figura& preparada, QSizeF tamanho, QPointF pixel, double raio, int* painel = nullptr);
// Painel sob o pixel (na área de desenho); -1 se nenhum.
int PainelNoPixel(const Figura& f, QSizeF tamanho, QPointF pixel);

} // namespace figuras
