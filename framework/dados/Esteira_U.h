// TEsteira: rows handed on by the calling thread (a query's reader) and taken, in the same
// order, by a thread of its own (a dataset's writer), so that reading the database and filling
// a grid overlap. Rows go in batches through a few slots that are reused, a row copied over the
// one the slot held before, so a long fill allocates nothing a row once under way. A row may
// pass through several stages, each on a thread of its own and each given the batch after the
// stage before it is done with it (a grid's texts stored by one, its rows appended by the next).
//
// Only the esteira's threads run the stages: what the last touches (a dataset) must be left
// alone by the calling thread until Concluir returns (or the esteira is gone). A stage's error
// is raised to the calling thread when it hands on its next batch (the reader stops there) or
// by Concluir; the row refused is the last that stage took, as when the rows were written
// where they were read.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace nFramework {

template <class T>
class TEsteira {
 public:
  using TEtapa = std::function<void(T&)>;
  explicit TEsteira(std::function<void(const T&)> aConsumir, size_t aPorLote = 512, size_t aLotes = 4)
      : TEsteira(std::vector<TEtapa>{[c = std::move(aConsumir)](T& l) { c(l); }}, aPorLote, aLotes) {}
  // Stages in order; aLotes 0: two slots for the reader and two for each stage.
  TEsteira(std::vector<TEtapa> aEtapas, size_t aPorLote, size_t aLotes = 0)
      : FEtapas(std::move(aEtapas)),
        FPorLote(aPorLote),
        FLotes(aLotes ? aLotes : 2 + 2 * FEtapas.size()),
        FFilas(FEtapas.size() + 1),
        FTerminou(FEtapas.size(), false) {
    for (auto& l : FLotes) l.Linhas.resize(FPorLote);
    for (size_t i = 1; i < FLotes.size(); ++i) FFilas.back().push_back(i);
    for (size_t e = 0; e < FEtapas.size(); ++e) FThreads.emplace_back([this, e] { Consumir(e); });
  }
  // Without Concluir the stages stop at their next batch and the rows not taken are dropped.
  ~TEsteira() {
    {
      std::lock_guard<std::mutex> trava(FMutex);
      FParar = true;
    }
    FMudou.notify_all();
    for (std::thread& t : FThreads)
      if (t.joinable()) t.join();
  }
  TEsteira(const TEsteira&) = delete;
  TEsteira& operator=(const TEsteira&) = delete;

  // Copied over the slot's row (a T, or what a T takes by assignment); raises a stage's error,
  // if one failed.
  template <class U = T>
  void Acrescentar(const U& aLinha) {
    TLote& l = FLotes[FAtual];
    l.Linhas[l.Quantidade++] = aLinha;
    if (l.Quantidade == FPorLote) Entregar(false);
  }
  // Waits for every row to pass every stage; raises a stage's error, if one failed.
  void Concluir() {
    Entregar(true);
    for (std::thread& t : FThreads) t.join();
    if (FErro) std::rethrow_exception(FErro);
  }

 private:
  struct TLote {
    std::vector<T> Linhas;
    size_t Quantidade = 0;
  };

  // Hands the batch under way on and takes a free one (none when it is the last).
  void Entregar(bool aUltimo) {
    std::unique_lock<std::mutex> trava(FMutex);
    if (FErro) std::rethrow_exception(FErro);
    FFilas.front().push_back(FAtual);
    FFim = aUltimo;
    FMudou.notify_all();
    if (aUltimo) return;
    std::deque<size_t>& livres = FFilas.back();
    FMudou.wait(trava, [&] { return !livres.empty() || FErro; });
    if (FErro) std::rethrow_exception(FErro);
    FAtual = livres.front();
    livres.pop_front();
    FLotes[FAtual].Quantidade = 0;
  }

  void Consumir(size_t e) {
    std::deque<size_t>& fila = FFilas[e];
    // The rows end for a stage once the reader and the stages before it are done.
    auto fim = [&] { return FFim && (e == 0 || FTerminou[e - 1]); };
    for (;;) {
      size_t i;
      {
        std::unique_lock<std::mutex> trava(FMutex);
        FMudou.wait(trava, [&] { return !fila.empty() || fim() || FParar || FErro; });
        if (FParar || FErro || fila.empty()) {
          FTerminou[e] = true;
          FMudou.notify_all();
          return;
        }
        i = fila.front();
        fila.pop_front();
      }
      try {
        TLote& l = FLotes[i];
        for (size_t k = 0; k < l.Quantidade; ++k) FEtapas[e](l.Linhas[k]);
      } catch (...) {
        std::lock_guard<std::mutex> trava(FMutex);
        if (!FErro) FErro = std::current_exception();
        FTerminou[e] = true;
        FMudou.notify_all();
        return;
      }
      {
        std::lock_guard<std::mutex> trava(FMutex);
        FFilas[e + 1].push_back(i);
      }
      FMudou.notify_all();
    }
  }

  std::vector<TEtapa> FEtapas;
  const size_t FPorLote;
  std::vector<TLote> FLotes;
  size_t FAtual = 0;  // the batch the calling thread fills
  std::mutex FMutex;
  std::condition_variable FMudou;
  // FFilas[e]: the batches waiting for stage e; the last, the free ones.
  std::vector<std::deque<size_t>> FFilas;
  std::vector<bool> FTerminou;
  bool FFim = false, FParar = false;
  std::exception_ptr FErro;
  std::vector<std::thread> FThreads;
};

}  // namespace nFramework
