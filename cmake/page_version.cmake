# Writes the page's service worker (cmake -P): its version is a digest of the page's files, so
# that a new build replaces the offline copy and an unchanged one keeps it.
#   -DTEMPLATE=sw.js -DOUTPUT=page/sw.js -DPAGE_DIR=page -DFILES=a,b,c
string(REPLACE "," ";" FILES "${FILES}")
set(digests "")
foreach(file ${FILES})
  file(SHA256 ${PAGE_DIR}/${file} digest)
  string(APPEND digests "${file}:${digest}\n")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 QV_PAGE_VERSION)
set(QV_PAGE_FILES "./")
foreach(file ${FILES})
  string(APPEND QV_PAGE_FILES ",${file}")
endforeach()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
