# Unpacks the problem package's archive into a fresh folder, as a judge host
# would, so that the tests can compare it with the package's tree.
#
#   cmake -DZIP=<subsetsum.zip> -DDESTINATION=<folder> -P unzip_package.cmake

file(REMOVE_RECURSE ${DESTINATION})
file(MAKE_DIRECTORY ${DESTINATION})
file(ARCHIVE_EXTRACT INPUT ${ZIP} DESTINATION ${DESTINATION})
