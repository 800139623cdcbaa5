/*
 * Checks initsio2 and writesio, which share the iocom record. initsio2 sets the standard channels
 * and switches, writes its menu head and the line INITIALIZING INPUT/OUTPUT, and only for option 0
 * follows it with the settings table. writesio writes that table on the channel it is given, while
 * its own menu frame stays on the output channel.
 */
#include "gral/inoutlib.h"

#include "sio_inc.h"
#include "tests/support/console_fixture.h"
#include "tests/support/transcripts.h"

namespace {

class Initsio2Test : public ConsoleTest {};

const std::string kHead = transcript::menu_head(" @ subroutine initsio2              v4.0 2012-04-25") +
                          lines({" INITIALIZING INPUT/OUTPUT"});

const std::string kTableFrame = transcript::menu_head(" @ subroutine writesio              v1.1 2019-09-20");

// Eleven settings lines: units are laid out as i2 after ' =', so 5 shows as ' 5', and switches
// appear as T or F in two columns after ':'.
const std::string kTable = kTableFrame +
                           lines({
                               " INPUT/OUTPUT SET UP:",
                               " standard  input unit        =  5",
                               " standard output unit        =  6",
                               " error     input unit        =  5",
                               " error    output unit        =  6",
                               " minimum output enabled      :  T",
                               " more    output enabled      :  T",
                               " maximum output enabled      :  F",
                               " command file open status    :  F",
                               " plot    file open status    :  F",
                               " pause after warning or error:  T",
                           }) +
                           transcript::kMenuTail;

TEST_F(Initsio2Test, FillsTheRecordAndPrintsTheTableOnlyForOptionZero)
{
    // A value-initialized record, so every value checked afterwards comes from initsio2.
    iocom = iocom_record{};
    // Set first so that the check below shows initsio2 clears it.
    iocom.lplotopen = true;
    initsio2(0);
    EXPECT_EQ(take_output(), kHead + kTable);
    EXPECT_EQ(iocom.iuin, 5);
    EXPECT_EQ(iocom.iuout, 6);
    EXPECT_EQ(iocom.iuerrin, 5);
    EXPECT_EQ(iocom.iuerrout, 6);
    EXPECT_FALSE(iocom.lplotopen);
    EXPECT_FALSE(iocom.lcmdopen);
    EXPECT_TRUE(iocom.lpause);
    // lwito[0], [1] and [2] are the minimum, more and maximum output switches of the table, in
    // that order; only the first two start set.
    EXPECT_TRUE(iocom.lwito[0]);
    EXPECT_TRUE(iocom.lwito[1]);
    EXPECT_FALSE(iocom.lwito[2]);

    // Any other option, 5 here, writes the head alone.
    initsio2(5);
    EXPECT_EQ(take_output(), kHead);
}

TEST_F(Initsio2Test, WritesioShowsEachFieldOnItsLineAndKeepsItsFrameOnTheOutputChannel)
{
    // Units that do not fit two columns, 100 and -10, show as '**', and each still keeps its line
    // in the table.
    iocom.iuerrin = 100;
    iocom.iuerrout = -10;
    iocom.lwito[2] = true;
    iocom.lplotopen = true;
    iocom.lpause = false;
    writesio(77);  // no such channel: only the frame reaches the console
    EXPECT_EQ(take_output(), kTableFrame + transcript::kMenuTail);
    // On channel 6 the lines follow the record as changed above: maximum output T, plot file T,
    // pause F.
    writesio(6);
    EXPECT_EQ(take_output(), kTableFrame +
                                 lines({
                                     " INPUT/OUTPUT SET UP:",
                                     " standard  input unit        =  5",
                                     " standard output unit        =  6",
                                     " error     input unit        = **",
                                     " error    output unit        = **",
                                     " minimum output enabled      :  T",
                                     " more    output enabled      :  T",
                                     " maximum output enabled      :  T",
                                     " command file open status    :  F",
                                     " plot    file open status    :  T",
                                     " pause after warning or error:  F",
                                 }) +
                                 transcript::kMenuTail);
}

}  // namespace
