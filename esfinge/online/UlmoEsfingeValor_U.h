// The e-Sfinge amount format, SOAP and online alike: two decimals, a point, no grouping.
#pragma once
#include <cstdint>
#include <string>

#include "Currency_U.h"

namespace nUlmoEsfinge {

// Appends the amount rounded half away from zero to the cent; a value that rounds to zero has
// no sign. Written by hand: every entry side of a package goes through it.
inline void AcrescentarValorEsfinge(std::string& s, nFramework::Currency valor) {
  const int64_t raw = valor.Raw();
  const uint64_t modulo = raw < 0 ? 0ULL - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
  constexpr uint64_t kPorCentavo = nFramework::Currency::Scale / 100;
  uint64_t centavos = modulo / kPorCentavo + (modulo % kPorCentavo >= kPorCentavo / 2 ? 1 : 0);
  const bool negativo = raw < 0 && centavos != 0;
  char t[32];
  char* p = t + sizeof t;
  for (int i = 0; i < 2; ++i, centavos /= 10) *--p = static_cast<char>('0' + centavos % 10);
  *--p = '.';
  do {
    *--p = static_cast<char>('0' + centavos % 10);
    centavos /= 10;
  } while (centavos);
  if (negativo) *--p = '-';
  s.append(p, static_cast<size_t>(t + sizeof t - p));
}

inline std::string ValorEsfinge(nFramework::Currency valor) {
  std::string t;
  AcrescentarValorEsfinge(t, valor);
  return t;
}

}  // namespace nUlmoEsfinge
