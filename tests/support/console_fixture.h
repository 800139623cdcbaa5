#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "gral/run_end.h"

// A console bound to in-memory streams, with iocom holding the values that
// initsio2 gives it (without its printing). Every test of a routine that
// talks to the user derives from it, feeds the user's lines and compares the
// transcript byte for byte.
class ConsoleTest : public ::testing::Test {
protected:
    ConsoleTest();
    ~ConsoleTest() override;

    // Replaces the scripted input: the lines the user will type, each ended
    // by '\n'. The input ends after them.
    void feed(const std::string& lines);

    // Everything written on the console so far; clears it when taken.
    std::string take_output();
    std::string output() const;

    // Runs body; returns the exit status when the run ended inside it.
    template <class Body>
    static std::optional<int> ending_of(Body&& body)
    {
        try {
            body();
        } catch (const run_ended& stop) {
            return stop.status;
        }
        return std::nullopt;
    }

    std::istringstream in_;
    std::ostringstream out_;
};

// Joins lines into a transcript, each ended by '\n'.
std::string lines(std::initializer_list<std::string> text);
