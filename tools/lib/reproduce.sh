# Builds again from a copy of the tree in another folder and compares the bytes. Source this
# file, then:
#   same_bytes_from_a_copy FOLDER EARLIER_TOO COMMAND -- FILE...
#       copies the tree (tracked files, and untracked ones that are not ignored) into
#       FOLDER/kalvora and runs COMMAND there; with EARLIER_TOO "yes" it runs COMMAND once before
#       with SOURCE_DATE_EPOCH a day earlier, so that an earlier build of the copy cannot hide in
#       the result. Then each FILE (relative to the tree) must have the same bytes in the copy.
same_bytes_from_a_copy() {
    local folder=$1 earlier_too=$2 copy epoch file
    shift 2
    local command=()
    while (($#)) && [[ $1 != -- ]]; do
        command+=("$1")
        shift
    done
    shift  # --
    copy=$folder/kalvora
    epoch=$(git log -1 --format=%ct)
    rm -rf "$folder"
    mkdir -p "$copy"
    git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$copy"
    if [[ $earlier_too == yes ]]; then
        (cd "$copy" && SOURCE_DATE_EPOCH=$((epoch - 86400)) "${command[@]}" >/dev/null) || return 1
    fi
    (cd "$copy" && SOURCE_DATE_EPOCH=$epoch "${command[@]}" >/dev/null) || return 1
    for file in "$@"; do
        cmp "$file" "$copy/$file" || return 1
        echo "the same bytes: $file"
    done
}
