#pragma once
// Sistemas de referência de coordenadas (SRC) do projeto e das camadas: identificação pelo
// código EPSG, recusa de sistemas em graus para o projeto (com a zona UTM sugerida pelos
// dados) e transformação de coordenadas pelo PROJ (por meio do OGR).
#include <QString>
#include <memory>
#include <optional>

class OGRSpatialReference;
class OGRCoordinateTransformation;

namespace sig {

struct SistemaCoordenadas {
    int epsg = 0;            // 0: sem código EPSG conhecido
    QString nome;            // ex.: "SIRGAS 2000 / UTM zone 23S"
    bool geografico = false; // coordenadas em graus

    bool operator==(const SistemaCoordenadas&) const = default;
};

// Sistema de um código EPSG; lança ErroTarvik se o código não existir.
SistemaCoordenadas SistemaDoEpsg(int epsg);

// Lê "EPSG:N" (ou só "N"); std::nullopt se o texto não tiver essa forma.
std::optional<int> LerCodigoEpsg(const QString& texto);

// Sistema de uma referência do OGR (código EPSG identificado quando possível).
// Referência nula: std::nullopt (camada sem sistema).
std::optional<SistemaCoordenadas> SistemaDaReferencia(const OGRSpatialReference* ref);

// Zona UTM (1..60) de uma longitude, e o código EPSG sugerido para dados em graus no
// sistema geográfico 'epsgGeografico': SIRGAS 2000 / UTM quando o datum é SIRGAS 2000
// e a zona tem código (11N–22N, 17S–25S); senão WGS 84 / UTM.
int ZonaUtm(double longitude);
int EpsgUtmSugerido(int epsgGeografico, double longitudeMedia, double latitudeMedia);

// Recusa de um sistema em graus para o projeto, com a sugestão já montada:
// "As coordenadas estão em graus (EPSG:4674). Escolha um sistema projetado, por exemplo
// SIRGAS 2000 / UTM zona 23S (EPSG:31983)."
QString MensagemSistemaEmGraus(int epsgGeografico, double longitudeMedia, double latitudeMedia);
// O mesmo sem dados para sugerir a zona (quem escolhe o sistema é o usuário).
QString MensagemSistemaEmGrausSemDados(int epsgGeografico);

// Transformação de coordenadas de um sistema para outro, ordem x = leste/longitude,
// y = norte/latitude. Sistemas iguais: identidade (sem passar pelo PROJ).
class Transformacao {
public:
    // Lança ErroTarvik se o PROJ não souber transformar.
    Transformacao(const OGRSpatialReference& origem, int epsgDestino);
    ~Transformacao();
    Transformacao(const Transformacao&) = delete;
    Transformacao& operator=(const Transformacao&) = delete;

    bool Identidade() const { return !m_ct; }
    // Falso se o ponto não puder ser transformado (fora da área do sistema, por exemplo).
    bool Transformar(double& x, double& y, double& z) const;

private:
    struct Apagar {
        void operator()(OGRCoordinateTransformation* c) const;
    };
    std::unique_ptr<OGRCoordinateTransformation, Apagar> m_ct;
};

} // namespace sig
