#include "FiltroDataSet_U.h"

#include <cctype>
#include <cstring>

#include "Classes_U.h"
#include "Exceptions_U.h"
#include "TextoMensagem_U.h"

namespace nFramework {

// The code points of UTF-8 text folded to upper case (ASCII and the accented Latin letters),
// so that like matches without regard to case as the platform's filters do. A byte that
// starts no valid sequence stands for itself.
std::vector<char32_t> Dobrar(std::string_view s) {
  std::vector<char32_t> r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp = c;
    size_t n = 1;
    if (c >= 0xC0 && c < 0xE0) n = 2, cp = c & 0x1F;
    else if (c >= 0xE0 && c < 0xF0) n = 3, cp = c & 0x0F;
    else if (c >= 0xF0 && c < 0xF8) n = 4, cp = c & 0x07;
    bool valido = n == 1 || i + n <= s.size();
    for (size_t k = 1; valido && k < n; ++k) {
      unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) valido = false;
      else cp = (cp << 6) | (d & 0x3F);
    }
    if (!valido) n = 1, cp = c;
    if (cp >= 'a' && cp <= 'z') cp -= 0x20;
    else if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) cp -= 0x20;
    r.push_back(cp);
    i += n;
  }
  return r;
}

// SQL's like: % any run of characters (none too), _ exactly one.
bool CasaLike(const std::vector<char32_t>& texto, const std::vector<char32_t>& padrao) {
  size_t t = 0, p = 0, estrela = std::string::npos, volta = 0;
  while (t < texto.size()) {
    if (p < padrao.size() && (padrao[p] == U'_' || (padrao[p] != U'%' && padrao[p] == texto[t]))) {
      ++t, ++p;
    } else if (p < padrao.size() && padrao[p] == U'%') {
      estrela = p++;
      volta = t;
    } else if (estrela != std::string::npos) {
      p = estrela + 1;
      t = ++volta;
    } else {
      return false;
    }
  }
  while (p < padrao.size() && padrao[p] == U'%') ++p;
  return p == padrao.size();
}

namespace {

// Parentheses and "not" nested in a filter: the parser, the row test and the tree's destruction
// recurse once per level.
constexpr int MaxNiveisFiltro = 64;

struct TFilterParser {
  std::string_view T;
  size_t P = 0;
  const std::function<int(std::string_view)>& Resolve;
  int Nivel = 0;
  // Turns a compared literal into the field's type once (by field index); raises EConvertError
  // for one the field cannot be compared with.
  const std::function<void(int, TVariant&)>* Preparar = nullptr;

  [[noreturn]] void Fail(const std::string& why) const {
    throw EDatabaseError("Filtro inválido (" + why + "): " + CitarValor(T));
  }
  void Descer() {
    if (++Nivel > MaxNiveisFiltro)
      Fail("mais de " + std::to_string(MaxNiveisFiltro) + " níveis de parênteses e \"not\" na posição " +
           std::to_string(P + 1));
  }
  void Skip() {
    while (P < T.size() && (T[P] == ' ' || T[P] == '\t' || T[P] == '\r' || T[P] == '\n')) ++P;
  }
  bool Keyword(std::string_view k) {
    Skip();
    if (P + k.size() > T.size() || !SameText(T.substr(P, k.size()), k)) return false;
    size_t e = P + k.size();
    if (e < T.size() && (std::isalnum(static_cast<unsigned char>(T[e])) || T[e] == '_')) return false;
    P = e;
    return true;
  }
  using Node = std::shared_ptr<TClientDataSet::TFilterNode>;
  Node Expr() {
    Node l = Term();
    if (!Keyword("or")) return l;
    auto n = std::make_shared<TClientDataSet::TFilterNode>();
    n->Kind = TClientDataSet::TFilterNode::Or;
    n->Operandos.push_back(l);
    do {
      n->Operandos.push_back(Term());
    } while (Keyword("or"));
    return n;
  }
  Node Term() {
    Node l = Factor();
    if (!Keyword("and")) return l;
    auto n = std::make_shared<TClientDataSet::TFilterNode>();
    n->Kind = TClientDataSet::TFilterNode::And;
    n->Operandos.push_back(l);
    do {
      n->Operandos.push_back(Factor());
    } while (Keyword("and"));
    return n;
  }
  Node Factor() {
    if (Keyword("not")) {
      Descer();
      auto n = std::make_shared<TClientDataSet::TFilterNode>();
      n->Kind = TClientDataSet::TFilterNode::Not;
      n->A = Factor();
      --Nivel;
      return n;
    }
    Skip();
    if (P < T.size() && T[P] == '(') {
      Descer();
      ++P;
      Node n = Expr();
      Skip();
      if (P >= T.size() || T[P] != ')') Fail("falta ')'");
      ++P;
      --Nivel;
      return n;
    }
    return Comparison();
  }
  Node Comparison() {
    Skip();
    size_t s = P;
    while (P < T.size() && (std::isalnum(static_cast<unsigned char>(T[P])) || T[P] == '_' || T[P] == '.')) ++P;
    if (s == P) Fail("campo esperado");
    const size_t nome = P - s;
    auto n = std::make_shared<TClientDataSet::TFilterNode>();
    n->Field = Resolve(T.substr(s, P - s));
    if (n->Field < 0) Fail("campo desconhecido " + CitarValor(T.substr(s, P - s)));
    if (Keyword("is")) {
      bool negate = Keyword("not");
      if (!Keyword("null")) Fail("null esperado");
      n->Kind = negate ? TClientDataSet::TFilterNode::NotNull : TClientDataSet::TFilterNode::IsNull;
      return n;
    }
    // "like" and "not like" with % (any run of characters) and _ (one character).
    size_t antesNot = P;
    bool negarLike = Keyword("not");
    if (Keyword("like")) {
      n->Kind = TClientDataSet::TFilterNode::Like;
      n->Op = negarLike ? "not like" : "like";
      n->Literal = Literal();
      if (n->Literal.Kind() != TVarKind::String) Fail("texto entre aspas esperado após like");
      n->Padrao = Dobrar(n->Literal.AsString());
      return n;
    }
    P = antesNot;
    Skip();
    static const char* ops[] = {"<>", "!=", "<=", ">=", "=", "<", ">"};
    for (const char* op : ops) {
      size_t len = std::strlen(op);
      if (T.substr(P, len) == op) {
        n->Op = op;
        P += len;
        break;
      }
    }
    if (n->Op.empty()) Fail("operador esperado");
    if (n->Op == "!=") n->Op = "<>";
    n->Literal = Literal();
    if (Preparar) {
      try {
        (*Preparar)(n->Field, n->Literal);
      } catch (const EConvertError& e) {
        Fail(std::string(e.what()) + " para o campo " + std::string(T.substr(s, nome)));
      }
    }
    return n;
  }
  TVariant Literal() {
    Skip();
    if (P < T.size() && T[P] == '\'') {
      std::string v;
      ++P;
      while (true) {
        if (P >= T.size()) Fail("texto sem fim");
        if (T[P] == '\'') {
          if (P + 1 < T.size() && T[P + 1] == '\'') {
            v += '\'';
            P += 2;
            continue;
          }
          ++P;
          break;
        }
        v += T[P++];
      }
      return TVariant(v);
    }
    if (Keyword("null")) return Null;
    size_t s = P;
    if (P < T.size() && (T[P] == '-' || T[P] == '+')) ++P;
    while (P < T.size() && (std::isdigit(static_cast<unsigned char>(T[P])) || T[P] == '.')) ++P;
    std::string_view num = T.substr(s, P - s);
    int64_t i;
    if (TryStrToInt64(num, i)) return TVariant(static_cast<long long>(i));
    double d;
    if (TryStrToFloat(num, d)) return TVariant(d);
    Fail("valor esperado");
  }
};

}  // namespace

std::shared_ptr<TClientDataSet::TFilterNode> AnalisarFiltro(std::string_view aTexto,
                                                            const std::function<int(std::string_view)>& aResolver,
                                                            const std::function<void(int, TVariant&)>& aPreparar) {
  TFilterParser p{aTexto, 0, aResolver};
  p.Preparar = &aPreparar;
  auto filtro = p.Expr();
  p.Skip();
  if (p.P != aTexto.size()) p.Fail("texto após a expressão");
  return filtro;
}

}  // namespace nFramework
