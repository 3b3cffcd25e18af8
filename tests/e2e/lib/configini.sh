# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The config.ini that the end-to-end tests start a program with, sourced by
# common.sh and wine.sh.

# config_ini GAMEPATH [KEY=VALUE...]: prints a config.ini that remembers
# GAMEPATH, with CR LF line ends as the programs write it. The options are
# rememberpath=true, enablecmdl=false, savetoclipbrd=false, alwayshm=true;
# a KEY=VALUE sets one of them, or adds another option after them.
config_ini() {
    local gamepath=$1 setting key
    shift
    local -a keys=(rememberpath enablecmdl savetoclipbrd alwayshm)
    local -A values=([rememberpath]=true [enablecmdl]=false [savetoclipbrd]=false [alwayshm]=true)
    for setting in "$@"; do
        key=${setting%%=*}
        [ -n "${values[$key]+set}" ] || keys+=("$key")
        values[$key]=${setting#*=}
    done
    printf '[PathLoader]\r\ngamepath=%s\r\n\r\n[Config]\r\n' "$gamepath"
    for key in "${keys[@]}"; do
        printf '%s=%s\r\n' "$key" "${values[$key]}"
    done
}
