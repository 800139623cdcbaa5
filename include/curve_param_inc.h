#pragma once

#include <array>
#include <cstdint>
#include <string>

// Curve parameters: the running point through which every drawn curve is
// sampled, the level parameters and the fixed parameters of a curve family.
// Every number is zero at program start and every text blank until it is
// first stored.

// Size of the curve buffers, and so the largest number of points of a curve.
inline constexpr std::int32_t mp = 1000;

// The running point of the curve being drawn. The setters scptnp, scptif,
// scptd and scptnam write their own fields; rnp, rnseg, ptinfo and pttitle
// are written only by scptend; pt and ipt only by the drawing loops.
struct ptblock_record {
    float pt = 0.0f;     // current value
    float pti = 0.0f;    // initial value
    float ptf = 0.0f;    // final value
    float ptd = 0.0f;    // increment between two points
    float rnp = 0.0f;    // np as a real
    float rnseg = 0.0f;  // number of segments, np - 1, as a real
    std::int32_t np = 0;   // number of points, 1 to mp once set
    std::int32_t ipt = 0;  // index of the current point, 1 to np
    std::string ptname = std::string(5, ' ');
    std::string ptinfo = std::string(51, ' ');   // the three values as text
    std::string pttitle = std::string(56, ' ');  // trimmed name, then ptinfo
};

inline ptblock_record ptblock;

// The levels of a family of curves; written only by sclevel2. The
// calculation type is not kept here: it travels in the caller's variable.
struct plevblock_record {
    float plevi = 0.0f;  // initial level; for a single level, its value
    float plevf = 0.0f;  // final level
    float plevd = 0.0f;  // increment from one level to the next
    std::int32_t nplev = 0;
    std::string plevname = std::string(5, ' ');
    std::string plevinfo = std::string(51, ' ');
    std::string plevtitle = std::string(56, ' ');
};

inline plevblock_record plevblock;

// Largest number of fixed parameters, the size of the slot arrays.
inline constexpr std::int32_t mparfix = 4;

// Up to four fixed parameters of a curve family; slot s (1 to 4) is element
// s - 1. Slots 1 to nparfix are in use; the others keep what they hold.
// Written only by scparfixnb (nparfix) and scparfix1 (the slots).
struct pfixblock_record {
    std::array<float, mparfix> pfix{};  // real value of each parameter
    std::int32_t nparfix = 0;           // number in use, 0 to 4
    std::array<std::string, mparfix> pfixname{std::string(5, ' '), std::string(5, ' '),
                                              std::string(5, ' '), std::string(5, ' ')};
    std::array<std::string, mparfix> pfixvalue{std::string(12, ' '), std::string(12, ' '),
                                               std::string(12, ' '), std::string(12, ' ')};
    std::array<std::string, mparfix> pfixinfo{std::string(17, ' '), std::string(17, ' '),
                                              std::string(17, ' '), std::string(17, ' ')};
    std::array<std::int32_t, mparfix> ipfix{};      // integer value of each parameter
    std::array<std::int32_t, mparfix> ipfixtype{};  // 0 name only, 1 real, 2 integer, 3 text
};

inline pfixblock_record pfixblock;
