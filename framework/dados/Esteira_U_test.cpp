#include "Esteira_U.h"

#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>
#include <vector>

#include "Exceptions_U.h"

using namespace nFramework;

namespace {

// The rows reach the consumer all, once, in order, the last partial batch too; a row the
// consumer refuses stops the reader at its next batch with that error, and nothing after that
// row is taken; an esteira dropped without Concluir (the reader failed) stops its threads.
TEST(Esteira, EveryRowInOrderAndTheConsumersErrorStopsTheReader) {
  for (int n : {0, 1, 63, 64, 65, 10000}) {
    std::vector<int> tomadas;
    TEsteira<int> esteira([&](const int& i) { tomadas.push_back(i); }, 64, 3);
    for (int i = 0; i < n; ++i) esteira.Acrescentar(i);
    esteira.Concluir();
    std::vector<int> esperadas(static_cast<size_t>(n));
    std::iota(esperadas.begin(), esperadas.end(), 0);
    EXPECT_EQ(tomadas, esperadas) << n;
  }

  for (bool concluir : {false, true}) {
    std::vector<int> tomadas;
    TEsteira<int> esteira(
        [&](const int& i) {
          if (i == 100) throw Exception("linha recusada");
          tomadas.push_back(i);
        },
        64, 3);
    int acrescentadas = 0;
    try {
      for (; acrescentadas < (concluir ? 101 : 100000); ++acrescentadas) esteira.Acrescentar(acrescentadas);
      esteira.Concluir();
      FAIL() << concluir;
    } catch (const Exception& e) {
      EXPECT_STREQ(e.what(), "linha recusada");
    }
    EXPECT_LT(acrescentadas, 100000);
    EXPECT_EQ(tomadas.size(), 100u) << concluir;
  }

  // Through two stages, each row changed in place by the first before the second takes it; a
  // row the second refuses stops the reader as well.
  for (int recusada : {-1, 700}) {
    std::vector<int> tomadas;
    TEsteira<int> esteira({[](int& i) { i = i * 2 + 1; },
                           [&](int& i) {
                             if (i == recusada * 2 + 1) throw Exception("linha recusada");
                             tomadas.push_back(i);
                           }},
                          64);
    int acrescentadas = 0;
    try {
      for (; acrescentadas < 10000; ++acrescentadas) esteira.Acrescentar(acrescentadas);
      esteira.Concluir();
      EXPECT_EQ(recusada, -1);
    } catch (const Exception& e) {
      EXPECT_STREQ(e.what(), "linha recusada");
      EXPECT_LT(acrescentadas, 10000);
    }
    std::vector<int> esperadas;
    for (int i = 0; i < (recusada < 0 ? 10000 : recusada); ++i) esperadas.push_back(i * 2 + 1);
    EXPECT_EQ(tomadas, esperadas) << recusada;
  }

  // Returns, its thread gone before the rows it would have taken.
  std::vector<int> tomadas;
  {
    TEsteira<int> esteira([&](const int& i) { tomadas.push_back(i); }, 64, 3);
    for (int i = 0; i < 1000; ++i) esteira.Acrescentar(i);
  }
}

}  // namespace
