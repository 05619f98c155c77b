// TEsteira: rows handed on by the calling thread (a query's reader) and taken, in the same
// order, by one thread of its own (a dataset's writer), so that reading the database and
// filling a grid overlap. Rows go in batches through a few slots that are reused, a row copied
// over the one the slot held before, so a long fill allocates nothing a row once under way.
//
// Only the thread of the esteira runs the consumer: what it touches (a dataset) must be left
// alone by the calling thread until Concluir returns (or the esteira is gone). The consumer's
// error is raised to the calling thread when it hands on its next batch (the reader stops
// there) or by Concluir; the row refused is the last the consumer took, as when the rows were
// written where they were read.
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
  explicit TEsteira(std::function<void(const T&)> aConsumir, size_t aPorLote = 512, size_t aLotes = 4)
      : FConsumir(std::move(aConsumir)), FPorLote(aPorLote), FLotes(aLotes) {
    for (auto& l : FLotes) l.Linhas.resize(FPorLote);
    for (size_t i = 1; i < FLotes.size(); ++i) FLivres.push_back(i);
    FThread = std::thread([this] { Consumir(); });
  }
  // Without Concluir the consumer stops at its next batch and the rows not taken are dropped.
  ~TEsteira() {
    {
      std::lock_guard<std::mutex> trava(FMutex);
      FParar = true;
    }
    FMudou.notify_all();
    if (FThread.joinable()) FThread.join();
  }
  TEsteira(const TEsteira&) = delete;
  TEsteira& operator=(const TEsteira&) = delete;

  // Raises the consumer's error, if it failed.
  void Acrescentar(const T& aLinha) {
    TLote& l = FLotes[FAtual];
    l.Linhas[l.Quantidade++] = aLinha;
    if (l.Quantidade == FPorLote) Entregar(false);
  }
  // Waits for every row to be taken; raises the consumer's error, if it failed.
  void Concluir() {
    Entregar(true);
    FThread.join();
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
    FCheios.push_back(FAtual);
    FFim = aUltimo;
    FMudou.notify_all();
    if (aUltimo) return;
    FMudou.wait(trava, [this] { return !FLivres.empty() || FErro; });
    if (FErro) std::rethrow_exception(FErro);
    FAtual = FLivres.front();
    FLivres.pop_front();
    FLotes[FAtual].Quantidade = 0;
  }

  void Consumir() {
    for (;;) {
      size_t i;
      {
        std::unique_lock<std::mutex> trava(FMutex);
        FMudou.wait(trava, [this] { return !FCheios.empty() || FFim || FParar; });
        if (FParar || FCheios.empty()) return;
        i = FCheios.front();
        FCheios.pop_front();
      }
      try {
        const TLote& l = FLotes[i];
        for (size_t k = 0; k < l.Quantidade; ++k) FConsumir(l.Linhas[k]);
      } catch (...) {
        std::lock_guard<std::mutex> trava(FMutex);
        FErro = std::current_exception();
        FMudou.notify_all();
        return;
      }
      {
        std::lock_guard<std::mutex> trava(FMutex);
        FLivres.push_back(i);
      }
      FMudou.notify_all();
    }
  }

  std::function<void(const T&)> FConsumir;
  const size_t FPorLote;
  std::vector<TLote> FLotes;
  size_t FAtual = 0;  // the batch the calling thread fills
  std::mutex FMutex;
  std::condition_variable FMudou;
  std::deque<size_t> FCheios, FLivres;
  bool FFim = false, FParar = false;
  std::exception_ptr FErro;
  std::thread FThread;
};

}  // namespace nFramework
