#include "roster/ManageProf.h"

namespace plonky {

void ManageProf::describe(Describe<ManageProf>& d) {
  d.field("nameprof", &ManageProf::nameprof)
      .field("namemenu", &ManageProf::namemenu)
      .field("idprof", &ManageProf::idprof)
      .field("avatar", &ManageProf::avatar)
      .op("FillProfile", &ManageProf::FillProfile)
      .op("SetAvatar", &ManageProf::SetAvatar);
}

void ManageProf::FillProfile() {
  // The name labels follow the stored nickname; the rest of the profile comes with its screen.
  const std::string name = store().get_string("username");
  set_label(nameprof, name);
  set_label(namemenu, name);
  set_label(idprof, store().get_string("googleid"));
}

void ManageProf::SetAvatar(int id) { avatar = id; }

}  // namespace plonky
