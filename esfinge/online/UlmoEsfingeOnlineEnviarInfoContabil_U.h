// TUlmoEsfingeOnlineEnviarInfoContabil: one online sending run. Finds the months to send in
// the marked rows, logs in (only when there is a package to send) and builds and sends each
// month's package in turn (the next ones built while one is sent), in three calls (start,
// partial send, finish), cancelling the partial send when a later call fails, and records each finished package's
// receipt. The first failure ends the run as an error in the message controller; packages
// already finished stay sent and recorded. Datasets, tree and progress frame are not owned.
#pragma once
#include <exception>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "UlmoEsfingeOnlineCopias_U.h"
#include "UlmoEsfingeOnlineInterfaces_U.h"

namespace nUlmoEsfingeOnline {

class TUlmoEsfingeOnlineEnviarInfoContabil : public IEnviarInfoContabil {
 public:
  static std::shared_ptr<IEnviarInfoContabil> New();
  IEnviarInfoContabil& Config(const TRecConfig& AConfig) override;
  IEnviarInfoContabil& DataSets(nFramework::TClientDataSet& ACdsContaCtb, nFramework::TClientDataSet& ACdsLctoCtb) override;
  IEnviarInfoContabil& MsgTree(std::shared_ptr<nFramework::ITreeMessager> AMsgTree) override;
  IEnviarInfoContabil& Progresso(nFramework::TnFraProgresso& AProgresso) override;
  // REQUIRES: DataSets was given; a connection is open.
  void Enviar() override;

 private:
  void Mostrar(const std::string& ATexto);
  // Raises when the packages built are none, saying why; warns of marked entries that no
  // package carries.
  void VerificarLotes();
  void EnviarLotes();
  // A month's package written into its copy (UlmoEsfingeOnlineCopias_U), not yet confirmed;
  // or why it could not be.
  struct TLoteGravado {
    std::unique_ptr<TCopiaPendente> Copia;
    TLoteJson Lote;
    std::exception_ptr Erro;
  };
  // A month's package being written on a thread of its own, and its copy's path.
  struct TLoteAdiante {
    std::string Caminho;
    std::future<TLoteGravado> Gravado;
  };
  // Starts writing a month's package. AReservadas: the copies named and not yet confirmed.
  TLoteAdiante IniciarLote(int AAnoMes, const std::vector<std::string>& AReservadas);
  // What the court made of a month's package.
  struct TRespostaLote {
    std::string CodigoRegistro;
    bool CopiaGravada = false;  // the copy is under its name: the court may have been called
    bool Cancelado = false;     // its partial send was cancelled after a failure
    std::exception_ptr Erro;
  };
  // Start, partial send from the copy, finish (cancelling the partial send when they fail);
  // returns the receipt code.
  std::string EnviarPacote(int AAnoMes, const TCopiaLote& ACopia, const TLoteJson& ALote, std::string& AChavePacote,
                           bool& ACancelado) const;
  // The month is confirmed only once its receipt is kept.
  void GravarRecibo(int AAnoMes, const std::string& AChavePacote, const std::string& ACodigoRegistro);

  std::string FToken;
  nFramework::TnFraProgresso* FProgresso = nullptr;
  TRecConfig FConfig;
  nFramework::TClientDataSet* FCdsContaCtb = nullptr;
  nFramework::TClientDataSet* FCdsLctoCtb = nullptr;
  std::shared_ptr<nFramework::ITreeMessager> FMsgTreeLista;
  std::shared_ptr<IGerarDadosEnvio> FDados;  // of the run under way
};

}  // namespace nUlmoEsfingeOnline
