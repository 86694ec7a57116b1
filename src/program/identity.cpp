#include "program/identity.h"

#include "program/version_text.h"

namespace enummern {

const ProgramIdentity& Identity() {
  static const ProgramIdentity identity{ENUMMERN_TITLE, ENUMMERN_VENDOR, ENUMMERN_SETTINGS_SECTION,
                                        VersionText(),  ENUMMERN_DATE,   ENUMMERN_CPYR,
                                        ENUMMERN_MAIL,  ENUMMERN_PAGE};
  return identity;
}

std::string_view DataStand() {
  return ENUMMERN_DATA_STAND;
}

} // namespace enummern
