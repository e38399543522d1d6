// The data package (stackpop.data, made by tools/PackAssets.py): every asset in
// one download, fetched as soon as the loader runs, alongside the game's code,
// and laid out under /assets before main() runs. The files are views into the
// download, not copies, and are made straight in their folders: going through
// a path lookup for each of a thousand level files was a noticeable part of
// start-up.
(function () {
  var download = fetch("stackpop.data", { credentials: "same-origin" }).then(function (response) {
    if (!response.ok) throw new Error("the server answered " + response.status);
    return response.arrayBuffer();
  });

  function folderNode(folders, path) {
    if (!folders[path]) {
      FS.mkdirTree(path);
      folders[path] = FS.lookupPath(path).node;
    }
    return folders[path];
  }

  function layOut(buffer) {
    var listingSize = new DataView(buffer).getUint32(0, true);
    var listing = JSON.parse(new TextDecoder().decode(new Uint8Array(buffer, 4, listingSize)));
    var at = 4 + listingSize;
    var folders = {};
    for (var i = 0; i < listing.length; ++i) {
      var path = listing[i][0], size = listing[i][1];
      if (at + size > buffer.byteLength) throw new Error("the package is cut short at " + path);
      var slash = path.lastIndexOf("/");
      var parent = folderNode(folders, "/assets" + (slash < 0 ? "" : "/" + path.slice(0, slash)));
      // A regular file that anyone may read and write, kept in memory (MEMFS).
      var node = parent.node_ops.mknod(parent, path.slice(slash + 1), 33206, 0);
      node.contents = new Uint8Array(buffer, at, size);
      node.usedBytes = size;
      at += size;
    }
  }

  Module.preRun = Module.preRun || [];
  if (typeof Module.preRun === "function") Module.preRun = [Module.preRun];
  Module.preRun.push(function () {
    addRunDependency("stackpop.data");
    download.then(layOut).then(function () {
      removeRunDependency("stackpop.data");
    }, function (e) {
      var text = "Stackpop cannot load its data (" + (e && e.message ? e.message : e) + ").";
      console.error(text);
      if (Module.stackpopFailed) Module.stackpopFailed(text);
    });
  });
})();
