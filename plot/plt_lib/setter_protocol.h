#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "gral/headtail.h"
#include "plotparam_inc.h"
#include "sio_inc.h"

// The one mode protocol of the plot attribute setters. A setter describes
// itself (identity, field, default, check, announcement, menu, device hook)
// in an attribute_setter and hands its value and mode to run_setter; how the
// families of setters differ in their modes is the table below and nowhere
// else.

// A set of modes: some of 0..15, or every even mode whatever its value
// (negative ones included).
class mode_set {
public:
    constexpr mode_set(std::initializer_list<int> modes)
    {
        for (int mode : modes) bits_ |= static_cast<std::uint16_t>(1u << mode);
    }
    static constexpr mode_set every_even()
    {
        mode_set modes{};
        modes.every_even_ = true;
        return modes;
    }
    constexpr bool has(std::int32_t mode) const
    {
        if (every_even_ && mode % 2 == 0) return true;
        return mode >= 0 && mode < 16 && ((bits_ >> mode) & 1u) != 0;
    }

private:
    std::uint16_t bits_ = 0;
    bool every_even_ = false;
};

// What a family of setters does in each mode. A mode outside lowest..highest
// is refused with the "inter =" warning: before anything else, or, for the
// symbol setters, only after the menu that an even mode shows (and then
// without the range line). The set-up routines splotattributes, scolortable
// and slinestyle refuse no mode and follow no family.
struct setter_family {
    std::int32_t lowest_mode;
    std::int32_t highest_mode;
    bool refuses_after_menu;
    std::string_view inter_layout;  // the "inter =" line
    std::string_view range_line;    // empty: none
    mode_set checked;               // the value is checked (and corrected)
    mode_set menu;                  // the menu opens on the value
    mode_set stored;                // the value is stored
    mode_set announced;             // heading and the default announced
};

// The families: line_text_setters are slinewidth, sfillstyle, stextalign,
// stextangle, stextfont and stextsize; colour_index_setters slinecolor,
// sfillcolor and stextcolor; symbol_setters ssymbolsize and ssymboltype;
// colour_count_setters scolornb and scolorrgb. Three setters add to their
// family in their own description: stextcolor stores in mode 3 an index that
// its check corrected; ssymboltype writes its "inter =" line as
// "(1x,a,1x,i4)" (its modes 102 and 200 are its own, before the protocol);
// scolorrgb refuses a colour index outside 0..colornb in every mode, before
// it looks at the mode.
//                                                  modes  after menu  "inter =" line     range line                checked                   menu                    stored              announced
inline constexpr setter_family line_text_setters   {0, 7,  false,      "(1x,a,3(1x,i6))", "Accepted range = [0,7]", {0, 1},                   {0, 2, 4},              {0, 1, 2, 4, 5},    {5}};
inline constexpr setter_family colour_index_setters{0, 7,  false,      "(1x,a,3(1x,i6))", "Accepted range = [0,7]", {0, 1, 2, 3, 4, 5, 6, 7}, {0, 2, 4, 6},           {0, 1, 2, 4, 5},    {5}};
inline constexpr setter_family symbol_setters      {0, 5,  true,       "(1x,a,3(1x,i6))", "",                       {},                       mode_set::every_even(), {0, 1, 2, 3, 4, 5}, {5}};
inline constexpr setter_family colour_count_setters{0, 5,  false,      "(5(1x,a,1x,i3))", "Accepted range = [0,5]", {0, 1},                   {0, 2, 4},              {0, 1, 2, 3, 4, 5}, {4, 5}};

// A setter of a value of type Value. Hooks that a setter leaves empty do
// nothing; field and initial serve when load_stored, load_initial and store
// are left empty. Every hook gets the description itself, for its identity
// and texts.
template <class Value>
struct attribute_setter {
    const setter_family* family;
    routine_identity identity;
    Value plt2blk_record::*field = nullptr;
    Value initial{};
    // Texts of the shared colour index hooks: announcement, menu title, question.
    std::string_view announcement = {};
    std::string_view title = {};
    std::string_view question = {};
    // Reports and corrects a value out of range; true when it corrected it.
    bool (*check)(const attribute_setter&, Value&) = nullptr;
    // The line(s) after the heading that announce the default.
    void (*announce)(const attribute_setter&, const Value&) = nullptr;
    // The menu and its prompt; false when the user cancelled (nothing stored).
    bool (*menu)(const attribute_setter&, Value&, std::int32_t inter) = nullptr;
    // A correction after the menu that sends the user back to it; true when
    // it corrected. Applies in the modes that work on a value, 0..5.
    bool (*settle)(const attribute_setter&, Value&) = nullptr;
    // Sends the stored value to the open plot.
    void (*send)() = nullptr;
    // Mode 3 stores the index that the check corrected.
    bool stores_correction_in_mode_3 = false;
    // Refuses the call in every mode, before anything else; true when refused.
    bool (*refuse)(const attribute_setter&, const Value&) = nullptr;
    void (*load_stored)(const attribute_setter&, Value&) = nullptr;
    void (*load_initial)(const attribute_setter&, Value&) = nullptr;
    void (*store)(const attribute_setter&, Value&, std::int32_t inter) = nullptr;
    std::string_view inter_layout = {};  // empty: the family's
};

// The "inter =" warning: the mode is refused.
void refuse_mode(const routine_identity& identity, const setter_family& family, std::string_view layout,
                 std::int32_t inter);
// Modes 6 and 7 with no plot open.
void closed_plot_warning(const routine_identity& identity);

template <class Value>
void run_setter(const attribute_setter<Value>& setter, Value& value, std::int32_t inter)
{
    const setter_family& family = *setter.family;
    const std::string_view inter_layout =
        setter.inter_layout.empty() ? family.inter_layout : setter.inter_layout;
    if (setter.refuse && setter.refuse(setter, value)) return;
    const bool accepted = inter >= family.lowest_mode && inter <= family.highest_mode;
    if (!accepted && !family.refuses_after_menu) {
        refuse_mode(setter.identity, family, inter_layout, inter);
        return;
    }

    if (inter == 2 || inter == 3) {
        if (setter.load_stored) {
            setter.load_stored(setter, value);
        } else {
            value = plt2blk.*setter.field;
        }
    } else if (inter == 4 || inter == 5) {
        if (setter.load_initial) {
            setter.load_initial(setter, value);
        } else {
            value = setter.initial;
        }
    }
    if (family.announced.has(inter)) {
        submenuhead(setter.identity);
        if (setter.announce) setter.announce(setter, value);
    }
    const bool corrected = family.checked.has(inter) && setter.check && setter.check(setter, value);

    const bool menu = family.menu.has(inter) && setter.menu;
    for (;;) {
        if (menu && !setter.menu(setter, value, inter)) return;
        const bool settled = inter >= 0 && inter <= 5 && setter.settle && setter.settle(setter, value);
        if (!settled || !menu) break;
    }

    if (!accepted) {
        refuse_mode(setter.identity, family, inter_layout, inter);
        return;
    }
    if (family.stored.has(inter) || (inter == 3 && corrected && setter.stores_correction_in_mode_3)) {
        if (setter.store) {
            setter.store(setter, value, inter);
        } else {
            plt2blk.*setter.field = value;
        }
    }

    if (iocom.lplotopen) {
        if (inter != 3 && setter.send) setter.send();
    } else if (inter == 6 || inter == 7) {
        closed_plot_warning(setter.identity);
    }
}

// Lines shared by the setters' menus and reports, each on iuout after one blank.
void write_body_line(std::string_view text);
void write_menu_title(std::string_view title);  // rule, title, rule
