/*
 * Shows a subplot's user-to-cm map as the equation xcm = xx·xu + xy·yu + xcm0, ycm = yx·xu + yy·yu
 * + ycm0 and lets the user replace its six numbers. It works only on the references it gets; the
 * storing is left to the caller.
 */
#include "plot/plt_lib/mus2cm1.h"

#include <cstdint>
#include <string>

#include "gral/dialog_new.h"
#include "gral/headtail.h"
#include "gral/write.h"
#include "sio_inc.h"

void mus2cm1(float& xcm0, float& ycm0, float& xx, float& xy, float& yx, float& yy)
{
    static const routine_identity id("mus2cm1", " 6.6", "2019-10-02", 20);
    const std::int32_t out = iocom.iuout;
    submenuhead(id);
    // The picture is written only while lwito[1] is set; the question below is asked either way.
    if (iocom.lwito[1]) {
        const std::string rule(42, '=');
        for (const char* line : {rule.c_str(),
                                 "          CONVERSION SET UP               ",
                                 rule.c_str(),
                                 "|  cm  |                   |user units|",
                                 "|  on  | <---------------- |   used   |",
                                 "| plot |                   | in calls |",
                                 " ",
                                 " |xcm|                         |xu|",
                                 " |   | <---------------------- |  |",
                                 " |ycm|                         |yu|",
                                 " ",
                                 " |xcm|     |xx   xy|   |xu|   |xcm0|",
                                 " |   |  =  |       | * |  | + |    |",
                                 " |ycm|     |yx   yy|   |yu|   |ycm0|",
                                 rule.c_str(),
                                 "            Current set up:",
                                 rule.c_str()}) {
            textio::write(out, "(1x,a)", {line});
        }
        constexpr const char* row =
            "(1x,a5     ,3x   ,'|',f7.3,1x,f7.3,'|',3x   ,a4    ,3x   ,'|',f7.3,'|')";
        // The rows follow the equation: the first holds xx, xy and xcm0, the second yx, yy and
        // ycm0.
        textio::write(out, row, {"|xcm|", xx, xy, "|xu|", xcm0});
        textio::write(out, "(1x,'|   |',' = ','|',15x         ,'|',' * ','|  |',' + ','|',7x  ,'|')");
        textio::write(out, row, {"|ycm|", yx, yy, "|yu|", ycm0});
        textio::write(out, "(1x,a)", {rule});
    }
    bool alter = false;
    std::int32_t ierr = 0;
    // The default answer is no, which leaves all six values as they came in.
    inlogicdef(alter, "Do you want to alter this", false, ierr);
    if (!alter) return;
    // Each prompt offers the value's current content as its default, in the order xcm0, ycm0, xx,
    // xy, yx, yy.
    inrealdef(xcm0, "xcm0", xcm0, ierr);
    inrealdef(ycm0, "ycm0", ycm0, ierr);
    inrealdef(xx, "xx", xx, ierr);
    inrealdef(xy, "xy", xy, ierr);
    inrealdef(yx, "yx", yx, ierr);
    inrealdef(yy, "yy", yy, ierr);
}
