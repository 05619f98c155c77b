// The filter language of the in-memory datasets: "field op literal" comparisons joined by and, or,
// not and parentheses, "is [not] null", and like / not like with % and _ (without regard to case).
// A filter is parsed once into a tree that the dataset tests each row against.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ClientDataSet_U.h"

namespace nFramework {

struct TClientDataSet::TFilterNode {
  enum TKind { And, Or, Not, Cmp, IsNull, NotNull, Like } Kind = Cmp;
  std::string Op;
  int Field = -1;
  TVariant Literal;
  std::vector<char32_t> Padrao;  // of like, folded once
  std::shared_ptr<TFilterNode> A;  // of not
  // Of and, or: every operand of a run, so that a long chain adds no depth to the tree.
  std::vector<std::shared_ptr<TFilterNode>> Operandos;
};

// Parses aTexto. aResolver gives a field's index by name (-1: no such field); aPreparar turns a
// compared literal into its field's type once, raising EConvertError for one it cannot compare
// with. Raises EDatabaseError naming the filter when it does not parse.
std::shared_ptr<TClientDataSet::TFilterNode> AnalisarFiltro(std::string_view aTexto,
                                                            const std::function<int(std::string_view)>& aResolver,
                                                            const std::function<void(int, TVariant&)>& aPreparar);

// The code points of UTF-8 text folded to upper case, and SQL's like over them.
std::vector<char32_t> Dobrar(std::string_view s);
bool CasaLike(const std::vector<char32_t>& texto, const std::vector<char32_t>& padrao);

}  // namespace nFramework
