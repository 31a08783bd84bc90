#pragma once
// The country sent with the score (state gsCountry).

namespace rz {

class TForm1;

void EnterCountry(TForm1& form);
void UpdateCountry(TForm1& form);
void LeaveCountry(TForm1& form);
void b_ycountry_nextClick(TForm1& form);

}  // namespace rz
