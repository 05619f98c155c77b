// The screen of a process (DP): its parameter panel, its actions as buttons, its run off the
// user-interface thread with the progress frame, and its message tree.
#pragma once
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PowerParam_U.h"

class QCloseEvent;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSplitter;
class QThread;

namespace nDesktop {

class TArvoreMensagens;
class TContextoExecucao;
class TFraProgresso;
class TPainelParametros;

// The process of class aClasse as a screen takes it: created, configured and filled from the
// selection. Raises the framework's error when the class is not a process, or when the
// selection it asks for (PegarVerificaSelecao) has not been made.
nFramework::TnDMPtr<nFramework::TnDMPowerParam> PrepararProcesso(const std::string& aClasse);

// The screen of the process class aClasse (PrepararProcesso), ready to be shown in the main
// window's work area.
QWidget* CriarTelaProcesso(const std::string& aClasse, QWidget* aPai);

// Whether a run is under way anywhere: its thread holds the database connection until it ends.
bool ExecucaoEmAndamento();

// Renders into aPasta the TCE-SC panel filled for the demo ("processo-parametros.png"), its
// progress frame during a run ("processo-progresso.png") and the message tree after the run
// ("processo-mensagens.png"); the run's files go to a temporary folder that is removed.
// REQUIRES: the module libraries are open, the database holds the demo, a QApplication exists,
// and the selection names the TCE-SC system and company. Returns the PNGs written.
std::vector<std::filesystem::path> CapturarTelasProcesso(const std::filesystem::path& aPasta);

class TTelaProcesso : public QWidget {
  Q_OBJECT
 public:
  // How the last run ended; the exit code the command line gives for it.
  enum class TResultado { Nenhum, Sucesso, Falha, Parametro, Cancelada };

  // Takes the process. REQUIRES: it was created and configured (AntesConfigurar, DepoisConfigurar).
  TTelaProcesso(nFramework::TnDMPtr<nFramework::TnDMPowerParam> aProcesso, QWidget* aPai = nullptr);
  ~TTelaProcesso() override;

  // Runs the process ("Executar"), or one of its panel actions, off the user-interface thread;
  // nothing when a run is under way.
  void Executar();
  void ExecutarAcao(const std::string& aNome);
  bool Executando() const { return FThread != nullptr; }
  // The panel action the last run ran; empty for "Executar".
  const std::string& AcaoExecutada() const { return FAcao; }

  TResultado Resultado() const { return FResultado; }
  int CodigoSaida() const;
  nFramework::TnDMPowerParam& Processo() const { return *FProcesso; }
  TPainelParametros* Painel() const { return FPainel; }
  TFraProgresso* Progresso() const { return FProgresso; }
  TArvoreMensagens* Mensagens() const { return FMensagens; }
  QPushButton* BotaoExecutar() const { return FExecutar; }
  QPushButton* BotaoAcao(const std::string& aNome) const;
  QLabel* Situacao() const { return FSituacao; }
  // The process's notice above its panel; nullptr when it has none.
  QLabel* Alerta() const { return FAlerta; }
  // The company and court system the screen works on, under its title.
  QLabel* RotuloSelecao() const { return FRotuloSelecao; }

  // Edits the screen holds that are not saved (a grid's rows, a rule set in the editor).
  virtual bool TemAlteracoes() const { return false; }
  // Saves them through the screen's own save action, with its checks, and waits for the end;
  // true when they were saved.
  virtual bool SalvarAlteracoes() { return true; }
  // With edits not saved, asks "Deseja salvar as alterações?": Sim saves (false when the save
  // is refused), Não lets them go, Cancelar keeps them (false). True when the screen may go on.
  bool ConfirmarAlteracoes();
  // The screen follows a new selection: its panel takes the selected company and court system,
  // and a screen that shows what a run read runs again for them, at once when in sight, else
  // when it comes to sight.
  void SeguirSelecao();

 signals:
  // The run ended, its messages shown.
  void Terminou();

 protected:
  // For screens built around the panel: the vertical splitter of the panel (index 0) over the
  // messages, and the row of buttons.
  QSplitter* Divisor() const { return FDivisor; }
  QHBoxLayout* LinhaBotoes() const { return FBotoes; }
  // Controls that must not take input while a run holds the process; overrides add theirs.
  virtual void SetExecutando(bool aValor);
  // Stops a run under way and waits for it (a screen going away); its questions take their safe
  // answer unasked.
  void EncerrarExecucao();
  void closeEvent(QCloseEvent* aEvento) override;
  void showEvent(QShowEvent* aEvento) override;
  // Runs "Executar" (an empty name) or a panel action and waits for its end.
  void ExecutarEEsperar(const std::string& aAcao);
  // Edits were let go without saving: the screen may close without asking again.
  virtual void DescartarAlteracoes() {}
  // Whether a run fills data on the screen (grids), which a new selection reads again; a plain
  // process's run writes files and is not repeated unasked.
  virtual bool MostraDados() const { return false; }

 private:
  struct TFim;
  void Iniciar(std::function<void()> aTrabalho);
  void AtualizarRotuloSelecao();
  void RecarregarSePreciso();
  void Concluir();

  nFramework::TnDMPtr<nFramework::TnDMPowerParam> FProcesso;
  TPainelParametros* FPainel;
  TFraProgresso* FProgresso;
  TArvoreMensagens* FMensagens;
  QSplitter* FDivisor;
  QLabel* FSituacao;
  QLabel* FAlerta = nullptr;
  QLabel* FRotuloSelecao = nullptr;
  bool FLiberada = false;  // the user chose to drop the edits
  bool FMostrada = false;
  bool FRecarregar = false;  // the selection changed since the data shown were read
  QHBoxLayout* FBotoes;
  QPushButton* FExecutar;
  std::vector<std::pair<std::string, QPushButton*>> FBotoesAcao;
  std::unique_ptr<TContextoExecucao> FContexto;
  std::unique_ptr<TFim> FFim;
  QThread* FThread = nullptr;
  QObject* FBloqueio = nullptr;
  TResultado FResultado = TResultado::Nenhum;
  std::string FAcao;
};

}  // namespace nDesktop
