#pragma once
// Where an executable finds its data: beside itself in a build or an unpacked
// copy, under share/ of its prefix once installed.
#include <string>
#include <vector>

// The data folder of an executable that lives in dossier_exe, told by the
// file temoin (aide.html) it holds, without a trailing slash:
//   1. dossier_exe itself (a build, or a copy of the build's folder);
//   2. dossier_exe/relatif ("../share/workbench"), the installed layout found
//      from the executable, so that an installed tree can be moved whole;
//   3. the first of autres (the system's data folders) that holds temoin;
//   4. failing all, dossier_exe, as before anything was installed.
std::string trouver_dossier_donnees(const std::string& dossier_exe, const std::string& relatif,
                                    const std::vector<std::string>& autres,
                                    const std::string& temoin = "aide.html");
