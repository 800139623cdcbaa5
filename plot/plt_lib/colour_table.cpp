/*
 * Manages the colour table as a whole on top of scolornb and scolorrgb, which do the checking and
 * storing. The default table of 19 colours is stored by setting the count to 18 first and then
 * each row. The menu shows the stored table and offers the count setter, the single-colour setter
 * and the reading of a table file. A table file gives a count on its first record, then one record
 * per colour holding an index, red, green, blue and a name.
 */
#include "plot/plt_lib/colour_table.h"

#include <cmath>
#include <string>

#include "gral/channels.h"
#include "gral/dialog_new.h"
#include "gral/headtail.h"
#include "gral/reader.h"
#include "gral/text.h"
#include "gral/write.h"
#include "int_sys/file_dialog.h"
#include "plot/plt_lib/colour_setters.h"
#include "plot/plt_lib/setter_protocol.h"
#include "plotparam_inc.h"
#include "sio_inc.h"

namespace {

const routine_identity kIdentity("scolortable", " 1.6", "2020-10-14");

constexpr std::string_view kNumberLine = "(5(1x,a,1x,i4))";
constexpr std::int32_t kTableChannel = 20;
constexpr std::size_t kNameLength = 25;  // the name field handed to scolorrgb

struct default_colour {
    std::string_view name;
    float red, green, blue;
};

// Row i is stored at index i, so the order must match the index legend that store_default_table
// prints.
constexpr default_colour kDefaultTable[19] = {
    {"White-bkg", 100.0f, 100.0f, 100.0f},
    {"Black", 0.0f, 0.0f, 0.0f},
    {"Red", 100.0f, 0.0f, 0.0f},
    {"Green", 0.0f, 100.0f, 0.0f},
    {"Blue", 0.0f, 0.0f, 100.0f},
    {"Cyan", 0.0f, 100.0f, 100.0f},
    {"Magenta", 100.0f, 0.0f, 100.0f},
    {"Yellow", 100.0f, 100.0f, 0.0f},
    {"Grey20", 80.0f, 80.0f, 80.0f},
    {"Grey30", 70.0f, 70.0f, 70.0f},
    {"Grey40", 60.0f, 60.0f, 60.0f},
    {"Grey50", 50.0f, 50.0f, 50.0f},
    {"Grey70", 30.0f, 30.0f, 30.0f},
    {"Orange", 100.0f, 50.0f, 0.0f},
    {"Chartreuse green", 50.0f, 100.0f, 0.0f},
    {"Spring Green", 0.0f, 100.0f, 50.0f},
    {"Azure", 0.0f, 50.0f, 100.0f},
    {"Violet", 50.0f, 0.0f, 100.0f},
    {"Rose", 100.0f, 0.0f, 50.0f},
};

void store_default_table()
{
    submenuhead(kIdentity);
    write_body_line("INITIALIZING COLOR TABLE WITH 19 COLORS");
    write_body_line("0/1         : BKG,WHITE / FRG,BLACK");
    write_body_line("2/3/4/5/6/7 : R/G/B/C/M/Y");
    write_body_line("8/9/10/11/12: GREY 20/30/40/50/70 %");
    write_body_line("13/14/15    : Orange/C Green/S Green");
    write_body_line("16/17/18    : Azure/Violet/Pink");
    std::int32_t colours = 18;
    // The count goes first because scolorrgb refuses any index above colornb. With the count still
    // at, say, 4, rows 5 to 18 would be turned away.
    scolornb(colours, 1);
    for (std::int32_t index = 0; index < 19; ++index) {
        const default_colour& colour = kDefaultTable[index];
        std::string name = blank_padded(colour.name, kNameLength);
        float red = colour.red;
        float green = colour.green;
        float blue = colour.blue;
        scolorrgb(index, name, red, green, blue, 1);
    }
}

void show_table()
{
    submenuhead(kIdentity);
    write_body_line("SETTING COLOR TABLE");
    write_menu_rule();
    textio::write(iocom.iuout, kNumberLine, {"Current nb of colors:", plt2blk.colornb});
    write_menu_rule();
    textio::write(iocom.iuout, "(1x,'|',  a5,    '|',a10,'|',3(1x,a6  ,1x,'|'))",
                  {"index", "name", "red%", "green%", "blue%"});
    // Bounded by 19 as well as by colornb, so the display never reads past index 18.
    for (std::int32_t i = 0; i <= plt2blk.colornb && i < 19; ++i) {
        textio::write(iocom.iuout, "(1x,'|',1x,i3,1x,'|',a10,'|',3(1x,f6.1,1x,'|'))",
                      {i, pltcharblk.colornam[i], plt2blk.red[i], plt2blk.green[i], plt2blk.blue[i]});
    }
    write_menu_rule();
    textio::write(iocom.iuout, kNumberLine, {"change nb of colors ..........100", plt2blk.colornb});
    write_body_line("set 1 rgb color ..............200");
    write_body_line("read color table from file ...300");
    write_menu_rule();
    write_body_line("EXIT ..........................99");
    menutail();
}

// --- the colour table file ---------------------------------------------------

// One record of the file: its values in order, read with a fresh reader, so
// that each record begins on a new line and may go on over several.
struct colour_record {
    std::int32_t index = 0;
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    std::string name = std::string(kNameLength, ' ');
};

textio::read_status read_colour_record(colour_record& record)
{
    // Each record gets its own reader. The first failed read skips the remaining reads, and its
    // status is returned.
    textio::list_reader reader(kTableChannel);
    textio::read_status status = reader.read(record.index);
    if (status == textio::read_status::ok) status = reader.read(record.red);
    if (status == textio::read_status::ok) status = reader.read(record.green);
    if (status == textio::read_status::ok) status = reader.read(record.blue);
    if (status == textio::read_status::ok) status = reader.read(record.name);
    return status;
}

void write_file_closed(const std::string& file)
{
    textio::write(iocom.iuout, "(5(1x,a))", {"Input file", trimmed(file), "is closed"});
}

// Reading stops at a record that cannot be read; what was stored stays.
void report_unread_record(textio::read_status status, std::int32_t record_number, const std::string& file)
{
    // Closes the table channel before reporting, so each early return from read_table_file leaves
    // the file closed.
    textio::close(kTableChannel);
    errorhead(kIdentity);
    if (status == textio::read_status::end_of_file) write_body_line("END OF FILE REACHED UNEXPECTEDLY");
    textio::write(iocom.iuout, kNumberLine, {"WHILE READING LINE NUMBER ", record_number});
    write_file_closed(file);
    errortail00();
}

// A component that is not a finite number would reach the devices' colours:
// the record is refused like one whose index is out of range.
bool refuse_unfinished_colour(const colour_record& record, std::int32_t record_number)
{
    if (std::isfinite(record.red) && std::isfinite(record.green) && std::isfinite(record.blue)) return false;
    errorhead(kIdentity);
    textio::write(iocom.iuout, kNumberLine, {"WHILE READING LINE NUMBER ", record_number});
    write_body_line("red, green and blue must be finite numbers");
    write_body_line("===> NO ACTION");
    errortail00();
    return true;
}

void read_table_file()
{
    std::string file(kNameLength, ' ');
    opef2(file, "color table input", kTableChannel, "old", 0);

    std::int32_t record_number = 1;
    // Preset to the current count; the value reaches scolornb only when the read status is ok.
    std::int32_t colours = plt2blk.colornb;
    textio::read_status status = textio::list_reader(kTableChannel).read(colours);
    if (status != textio::read_status::ok) {
        report_unread_record(status, record_number, file);
        return;
    }
    // scolornb clamps the count, e.g. 25 becomes 18. The loop below uses the stored result, so a
    // count of 18 reads 19 records, one for each index 0 to 18.
    scolornb(colours, 1);

    colour_record record;
    const std::int32_t last_index = plt2blk.colornb;
    for (std::int32_t i = 0; i <= last_index; ++i) {
        ++record_number;
        // The index comes from the record, not from i, so records may come in any order, and
        // scolorrgb refuses an index above the new count.
        status = read_colour_record(record);
        if (status != textio::read_status::ok) {
            report_unread_record(status, record_number, file);
            return;
        }
        // A refused record still uses up one pass of the loop, so the file must hold colornb+1
        // records however many of them are refused.
        if (refuse_unfinished_colour(record, record_number)) continue;
        float red = record.red;
        float green = record.green;
        float blue = record.blue;
        std::string name = record.name;
        // Uses the same mode as store_default_table.
        scolorrgb(record.index, name, red, green, blue, 1);
    }

    textio::close(kTableChannel);
    submenuhead(kIdentity);
    write_file_closed(file);
    // 18 is the highest count scolornb accepts.
    textio::write(iocom.iuout, kNumberLine, {"Could read up to:", 18, "DATA"});
    textio::write(iocom.iuout, kNumberLine, {"Actually read   :", plt2blk.colornb, "DATA"});
    menutail();
}

void run_table_menu()
{
    // Redisplays the table after each action; only 99 leaves, and unknown choices just redisplay.
    for (;;) {
        show_table();
        const std::int32_t choice = ask_submenu_choice();
        if (choice == 100) {
            std::int32_t colours = plt2blk.colornb;
            scolornb(colours, 2);
        } else if (choice == 200) {
            std::int32_t index = 0;
            std::int32_t ierr = 0;
            // The index is asked within 0..colornb, so scolorrgb gets an index in range.
            inintegvin1(index, "index of color to modify", 0, plt2blk.colornb, ierr);
            std::string name(kNameLength, ' ');
            float red = 0.0f;
            float green = 0.0f;
            float blue = 0.0f;
            scolorrgb(index, name, red, green, blue, 2);
        } else if (choice == 300) {
            read_table_file();
        } else if (choice == 99) {
            return;
        }
    }
}

}  // namespace

void scolortable(std::int32_t inter)
{
    if (inter == 4 || inter == 5) store_default_table();
    // A negative odd mode gives -1, not 1, and still returns here.
    if (inter % 2 != 0) return;
    run_table_menu();
}
