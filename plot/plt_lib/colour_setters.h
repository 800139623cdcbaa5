#pragma once

#include <cstdint>
#include <string>

// The colour count and the single colours of the colour table (records
// plt2blk and pltcharblk). Modes 0..5 as for the attribute setters; 4 and 5
// announce the default in both.

// Number of colours 1..18 (the highest usable colour index) and with it the
// colour-or-black-and-white flag; lowering it brings the line, fill and text
// colours back into range. Default 4.
void scolornb(std::int32_t& colornba, std::int32_t inter);
// Name (any length, kept to 8 characters) and red, green, blue components in
// percent of colour icolor, 0..colornb. Default: 50% grey.
void scolorrgb(std::int32_t icolor, std::string& colornama, float& reda, float& greena, float& bluea,
               std::int32_t inter);
