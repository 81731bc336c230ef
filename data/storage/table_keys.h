#pragma once
// Which keys of a table's rows its row type reads, by table identifier: the content compiler
// refuses a source key no field reads, and the store refuses a file whose rows carry keys but
// none its row type knows (another table's bytes under this table's name).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Amf;

namespace ORV::Data {

// The keys of one row (a single-row table's value, or one row of an id table) that the table's
// row type does not read, as ".levels[0].Hp"; nullopt for an identifier that names no table.
std::optional<std::vector<std::string>> UnknownRowKeys(std::string_view table, const Amf& row);

// False when the file's rows hold keys and no row holds one, other than "id", that its row type
// reads. An unknown identifier or a file without rows fits.
bool RowsFitTable(std::string_view table, const Amf& file);

}  // namespace ORV::Data
