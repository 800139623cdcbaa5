#pragma once

#include <cstdint>
#include <string>

// The fixed parameters of a curve family (pfixblock). inter: the mode of the
// curve setters. Texts are fixed-length.

// Number of parameters in use, 0 to mparfix.
void scparfixnb(std::int32_t& nparfixa, std::int32_t inter);

// The parameter in slot ifix1 (1 to nparfix): name, type (0 name only, 1 real,
// 2 integer, 3 text), real and integer values and value text; the type rule
// completes the values the type does not give. Stores nothing while no
// parameter is in use.
void scparfix1(std::string& pfixnamea, std::int32_t& ipfixtypea, float& pfixa, std::int32_t& ipfixa,
               std::string& pfixvaluea, std::int32_t& ifix1, std::int32_t inter);
