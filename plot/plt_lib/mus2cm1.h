#pragma once

// The user-to-cm dialogue of sus2cm1's even modes: shows the map (while
// lwito(2) is set) and, when the user wants to alter it, asks its six values
// again, each offering its current content. The caller stores the result.
void mus2cm1(float& xcm0, float& ycm0, float& xx, float& xy, float& yx, float& yy);
