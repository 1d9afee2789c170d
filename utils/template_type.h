// The Terraform template types a workspace payload may name.
#pragma once

#include <string_view>

namespace utils {

// True for "terraform_v0.11", "terraform_v0.12" and "terraform_v0.13", each optionally
// followed by "." and a patch number, after trimming white space and lower-casing.
bool IsValidVantrelType(std::string_view type);

}  // namespace utils
