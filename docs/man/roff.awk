# Turns a manual page's source (docs/man/*.md) into roff for man(1). Run as
#   awk -v version=X.Y.Z -v program=NAME -v dir=SOURCE_DIR [-v judge=SYSTEM -v builtin=OPTIONS]
#       -f roff.awk PAGE.md > NAME.1
# SYSTEM is the testing system whose call the program takes with no option (classic when not
# given), OPTIONS the options built into it. The source, line by line:
#   # NAME SECTION         the title, first line
#   ## HEADING             a section;  ### Heading: a subsection
#   - TERM                 a tagged paragraph: TERM, then the indented lines under it as its body
#   ```  ...  ```          lines shown as they are, in a fixed layout
#   @include FILE          the lines of FILE (beside the page) in this place
#   @only SYSTEM,...       the lines up to the next @only or @end kept only in the pages of
#                          these systems, so that each program's page shows its own call
#   @end                   the end of an @only block
#   (blank line)           the end of a paragraph
# Inline, `text` is bold and *text* italic, each on one line: a backquote without its pair on the
# same line stops the conversion, as it would show as a stray mark. @VERSION@ becomes the version,
# @PROGRAM@ the program's name, @SYSTEM@ its system and @BUILTIN@ its built-in
# options. Every other character stands for itself: roff's backslash, hyphen and leading
# dot or quote are escaped here.

function escape(s) {
  gsub(/@VERSION@/, version, s)
  gsub(/@PROGRAM@/, program, s)
  gsub(/@BUILTIN@/, builtin, s)
  gsub(/@SYSTEM@/, judge, s)
  gsub(/\\/, "\\e", s)
  gsub(/-/, "\\-", s)
  return s
}

# Bold for `...`, italic for *...*; an unpaired mark stands for itself.
function fonts(s,    out, mark, end) {
  out = ""
  while (match(s, /[`*]/)) {
    mark = substr(s, RSTART, 1)
    end = index(substr(s, RSTART + 1), mark)
    if (end == 0) {
      if (mark == "`") fail("a backquote without its pair: " s)
      break
    }
    out = out substr(s, 1, RSTART - 1) (mark == "`" ? "\\fB" : "\\fI") \
          substr(s, RSTART + 1, end - 1) "\\fR"
    s = substr(s, RSTART + end + 1)
  }
  return out s
}

# A text line as roff reads it: never taken for a request.
function text(s) {
  s = fonts(escape(s))
  if (s ~ /^[.']/) s = "\\&" s
  return s
}

function fail(message) {
  printf "roff.awk: %s, line %d: %s\n", FILENAME, FNR, message > "/dev/stderr"
  exit 1
}

# Whether the @only block being read, if any, belongs to this page's system.
function kept(list,    names, n, i) {
  n = split(list, names, ",")
  for (i = 1; i <= n; ++i) if (names[i] == judge) return 1
  return 0
}

function emit(line) {
  if (line ~ /^@only /) { skipping = !kept(substr(line, 7)); return }
  if (line ~ /^@end[ \t]*$/) { skipping = 0; return }
  if (skipping) return
  if (verbatim) {
    if (line ~ /^```/) { print ".fi"; print ".RE"; verbatim = 0; return }
    print text(line)
    return
  }
  if (line ~ /^@include /) { include(substr(line, 10)); return }
  if (line ~ /^```/) { print ".RS 4"; print ".nf"; verbatim = 1; return }
  if (line ~ /^# /) {
    split(substr(line, 3), title, " ")
    printf ".TH %s %s \"\" \"contest checkers %s\"\n", toupper(escape(title[1])), title[2], version
    return
  }
  if (line ~ /^## /) { print ".SH " escape(substr(line, 4)); paragraph = 0; return }
  if (line ~ /^### /) { print ".SS " escape(substr(line, 5)); paragraph = 0; return }
  if (line ~ /^- /) { print ".TP"; print text(substr(line, 3)); paragraph = 1; return }
  if (line ~ /^[ \t]*$/) { paragraph = 0; return }
  sub(/^[ \t]+/, "", line)
  if (!paragraph) { print ".PP"; paragraph = 1 }
  print text(line)
}

function include(name,    line, path) {
  path = dir "/" name
  while ((getline line < path) > 0) emit(line)
  close(path)
}

BEGIN { if (judge == "") judge = "classic" }

{ emit($0) }
