#pragma once

#include <string>
#include <vector>

// The bare system-call loops that no program can beat.
std::size_t ReaddirLoop(const std::string& directory);
std::size_t ReaddirStatLoop(const std::string& directory);
// Renames every name to prefix + name; returns how many succeeded.
std::size_t RenameLoop(const std::string& directory, const std::vector<std::string>& from,
                       const std::vector<std::string>& to);
