# SPDX-License-Identifier: GPL-3.0-or-later
# Turns CHANGELOG.md into the package's changelog in Debian's layout: each "## VERSION (DATE)"
# section becomes an entry, its "- " items "* " items, its "### Title" lines "Title:", and the
# entry ends with the maintainer and the section's date. The text before the first section
# (what the file is) is left out.
#   awk -v package=NAME -v maintainer="NAME <ADDRESS>" -f debian-changelog.awk CHANGELOG.md
function weekday(y, m, d,    t) {
    # Sakamoto's rule; 0 is Sunday.
    split("0 3 2 5 0 3 5 1 4 6 2 4", t, " ")
    if (m < 3) y -= 1
    return (y + int(y / 4) - int(y / 100) + int(y / 400) + t[m] + d) % 7
}
function close_entry() {
    if (version != "") printf "\n -- %s  %s\n", maintainer, date
}
BEGIN {
    split("Sun Mon Tue Wed Thu Fri Sat", days, " ")
    split("Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec", months, " ")
}
/^## / {
    if (!match($0, /^## [0-9][0-9.]* \([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]\)$/)) {
        print "CHANGELOG.md:" NR ": \"" $0 "\" is not \"## VERSION (YEAR-MONTH-DAY)\"" > "/dev/stderr"
        exit 1
    }
    close_entry()
    if (version != "") printf "\n"
    version = $2
    y = substr($3, 2, 4) + 0; m = substr($3, 7, 2) + 0; d = substr($3, 10, 2) + 0
    date = sprintf("%s, %02d %s %04d 00:00:00 +0000", days[weekday(y, m, d) + 1], d, months[m], y)
    printf "%s (%s) unstable; urgency=medium\n", package, version
    blank = 1
    next
}
version == "" { next }
/^[ \t]*$/ { blank = 1; next }
{
    if (blank) printf "\n"
    blank = 0
    line = $0
    if (line ~ /^### /) line = substr(line, 5) ":"
    else if (line ~ /^- /) line = "* " substr(line, 3)
    printf "  %s\n", line
}
END { close_entry() }
