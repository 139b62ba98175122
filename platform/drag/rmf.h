// Rendering mechanism and format strings of dragged items: a comma list of
// "<mechanism,format>" pairs and "(m1,m2)x(f1,f2)" cross products.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace os2::drag {

using MechanismFormat = std::pair<std::string, std::string>;

// Every pair the string offers, in order; blanks around names dropped.
// A malformed string offers the pairs before the fault.
std::vector<MechanismFormat> parseRmf(std::string_view rmf);

// Comma-separated type list (the first is the true type), blanks dropped.
std::vector<std::string> parseTypes(std::string_view types);

}  // namespace os2::drag
